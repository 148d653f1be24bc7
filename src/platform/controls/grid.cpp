/*
 * Turns the fields of a data source into columns, cell texts and cell styles, and passes row picks
 * and deletions back to the record set. Everything is computed from the set on request, so nothing
 * here is cached. Grid rows count from 0 while the set's record numbers count from 1. A missing
 * source or set gives empty results or no action.
 */
#include "platform/controls/grid.h"

#include <algorithm>

#include "platform/controls/data_source.h"
#include "platform/controls/edits.h"
#include "platform/controls/house_messages.h"

namespace plat {

TDBGrid::TDBGrid(TWinControl* parent, std::string name, TDataSource* source)
    : TControl(parent, std::move(name)), DataSource(source) {}

std::vector<TColumn> TDBGrid::VisibleColumns() const {
  std::vector<TColumn> out;
  RecordSet* set = DataSource ? DataSource->DataSet() : nullptr;
  if (Columns.empty()) {
    if (!set) return out;
    for (const FieldDef& f : set->Fields())
      if (f.visible) {
        TColumn c;
        c.fieldName = f.name;
        c.alignment = f.kind == FieldKind::Float ? Alignment::Right : Alignment::Left;
        out.push_back(c);
      }
  } else {
    for (const TColumn& c : Columns)
      if (c.visible) out.push_back(c);
  }
  // Gaps are filled in on copies, so Columns keeps its blank titles and zero widths and later
  // calls derive them afresh.
  for (TColumn& c : out) {
    // Without a set or a matching field the index is -1, and the column keeps its own settings.
    const int i = set ? set->FindFieldIndex(c.fieldName) : -1;
    // Amounts stand right-aligned under their titles, whatever the screen set.
    if (i >= 0 && set->Fields()[static_cast<std::size_t>(i)].kind == FieldKind::Float)
      c.alignment = c.titleAlignment = Alignment::Right;
    if (c.title.empty() && i >= 0) {
      const FieldDef& f = set->Fields()[static_cast<std::size_t>(i)];
      c.title = f.label.empty() ? f.name : f.label;
    }
    if (c.width == 0 && i >= 0) {
      const FieldDef& f = set->Fields()[static_cast<std::size_t>(i)];
      // A string field of size 60 gets 40 characters and one of size 2 gets 4.
      c.width = f.kind == FieldKind::String ? std::clamp(f.size, 4, 40) : (f.kind == FieldKind::DateTime ? 16 : 14);
    }
  }
  return out;
}

std::string TDBGrid::CellText(int row, const TColumn& column) const {
  RecordSet* set = DataSource ? DataSource->DataSet() : nullptr;
  if (!set || !set->Active()) return {};
  const int f = set->FindFieldIndex(column.fieldName);
  if (f < 0) return {};
  // An amount without a format of its own shows as "#,##0.00", like the ones with it.
  const FieldDef& def = set->Fields()[static_cast<std::size_t>(f)];
  if (def.kind == FieldKind::Float && def.displayFormat.empty()) {
    const Value v = set->CellValue(row, f);
    // A value that holds no double shows as an empty cell.
    return std::holds_alternative<double>(v) ? FormatNumberBr(std::get<double>(v)) : std::string();
  }
  return set->CellDisplayText(row, f);
}

CellStyle TDBGrid::CellStyleOf(int row, const TColumn& column, bool selected) const {
  CellStyle style;
  style.alignment = column.alignment;
  // The handler runs last on a style already holding the column's alignment, so its changes win.
  if (OnDrawColumnCell) OnDrawColumnCell(row, column, selected, style);
  return style;
}

void TDBGrid::SelectRow(int row) {
  RecordSet* set = DataSource ? DataSource->DataSet() : nullptr;
  // Row 0 is record 1. Picking the current row again is skipped, so it does not move the cursor or
  // repeat scroll events.
  if (set && set->Active() && row >= 0 && row < set->RecordCount() && set->RecNo() != row + 1) set->SetRecNo(row + 1);
}

void TDBGrid::DefaultKeyDown(int& key, Shift shift) {
  if (key != VK_DELETE || !shift.Has(ShiftKey::Ctrl)) return;
  // Cleared before the checks, so Ctrl+Delete is used up even when the grid is read-only or the
  // operator declines.
  key = 0;
  RecordSet* set = DataSource ? DataSource->DataSet() : nullptr;
  if (ReadOnly || !set || !set->Active() || set->IsEmpty()) return;
  if (HouseMessages().ShowMsg("CONF_EXCLUI", MsgType::Confirmation, {MsgButton::Yes, MsgButton::No}) == mrYes)
    set->Delete();
}

}  // namespace plat
