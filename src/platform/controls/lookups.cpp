/*
 * Lets the operator pick or find rows of a record set through the form's dialogs. Each call
 * refuses an empty or closed set, builds a request with ListColumns, and checks the row or column
 * that comes back before using it. PesquisaLista turns the chosen rows into a comma-joined key
 * list, whereas Procura and PesquisaRegistro move the set's cursor. Dialog rows count from 0 and
 * record numbers from 1, hence the adjustments by one.
 */
#include "platform/controls/lookups.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/data_source.h"
#include "platform/controls/house_messages.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace plat {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast is needed because tolower is undefined for negative char values, which accented bytes
  // can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<TColumn> ListColumns(RecordSet& set) {
  std::vector<TColumn> out;
  for (const FieldDef& f : set.Fields()) {
    if (!f.visible) continue;
    out.push_back(TColumn{.fieldName = f.name,
                          .title = f.label.empty() ? f.name : f.label,
                          .width = f.kind == FieldKind::String ? std::clamp(f.size, 4, 40) : 14,
                          .alignment = f.kind == FieldKind::Float ? Alignment::Right : Alignment::Left});
  }
  return out;
}

// Commas inside a key are not escaped, so keys must not contain one: "a,b" would be split back
// into two.
std::string JoinPickList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    if (!out.empty()) out += ',';
    out += AllTrim(k);
  }
  return out;
}

std::vector<std::string> SplitPickList(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // For "1, ,2," the result is 1 and 2: the blank piece and the empty one after the last comma are
  // dropped. The last pass starts at list.size(), where substr is still valid.
  while (start <= list.size() && !EmptyString(list)) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string key = AllTrim(std::string_view(list).substr(start, comma - start));
    if (!key.empty()) out.push_back(key);
    start = comma + 1;
  }
  return out;
}

bool PesquisaLista(TDataSource& source, const std::string& keyField, const std::string& title, bool singleChoice,
                   std::string& list) {
  // "Clients|No clients" gives the caption "Clients" and the message "No clients". Without a bar
  // the whole text is the caption and an empty source shows no message.
  const auto bar = title.find('|');
  const std::string caption = title.substr(0, bar);
  const std::string emptyMessage = bar == std::string::npos ? std::string() : title.substr(bar + 1);
  RecordSet* set = source.DataSet();
  if (!set || !set->Active() || set->IsEmpty()) {
    if (!emptyMessage.empty()) CurrentUi().MessageDlg(emptyMessage, MsgType::Information, {MsgButton::Ok});
    return false;
  }
  const int key = set->FindFieldIndex(keyField);
  // A wrong field name throws, so it cannot pass for a cancelled dialog, which returns false.
  if (key < 0) throw DatabaseError("campo não encontrado: " + keyField);

  PickRequest request;
  request.set = set;
  request.columns = ListColumns(*set);
  request.title = caption;
  request.multiple = !singleChoice;
  // The stored value, not the display text a GetText hook may dress up.
  const auto keyText = [&](int row) {
    const Value v = set->CellValue(row, key);
    return AllTrim(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : set->CellDisplayText(row, key));
  };
  // Rows whose keys are already in the list start out selected. The list is rebuilt from the
  // chosen rows afterwards, so an old key without a row in the set is lost on confirming.
  const std::vector<std::string> current = SplitPickList(list);
  const int rows = set->RecordCount();
  for (int r = 0; r < rows; ++r)
    if (std::find(current.begin(), current.end(), keyText(r)) != current.end())
      request.selected.push_back(r);

  auto chosen = CurrentFormUi().PickRows(request);
  // No answer means cancel and leaves the list alone; an answer with no rows empties the list and
  // returns true.
  if (!chosen) return false;
  std::vector<std::string> keys;
  for (int r : *chosen)
    if (r >= 0 && r < rows) keys.push_back(keyText(r));
  list = JoinPickList(keys);
  return true;
}

bool Procura(RecordSet& set) {
  if (!set.Active() || set.IsEmpty()) return false;
  SearchRequest request;
  request.title = "Procurar";
  request.columns = ListColumns(set);
  if (request.columns.empty()) return false;
  auto answer = CurrentFormUi().AskSearch(request);
  if (!answer || answer->column < 0 || answer->column >= static_cast<int>(request.columns.size())) return false;
  // The answer counts only the visible columns, so the field is found by name rather than by that
  // number.
  const int field = set.FindFieldIndex(request.columns[static_cast<std::size_t>(answer->column)].fieldName);
  const std::string wanted = Lower(AllTrim(answer->text));
  const int rows = set.RecordCount();
  for (int r = 0; r < rows; ++r) {
    // Blank search text matches the first row. The scan starts at row 0 whatever the cursor, so
    // repeating a search finds the same row.
    if (Lower(AllTrim(set.CellDisplayText(r, field))).starts_with(wanted)) {
      set.SetRecNo(r + 1);
      return true;
    }
  }
  CurrentUi().MessageDlg(HouseMessages().Msg("REG_NAO_ENC"), MsgType::Information, {MsgButton::Ok});
  return false;
}

bool PesquisaRegistro(RecordSet& set, const std::string& title, const std::string& emptyError) {
  if (!set.Active() || set.IsEmpty()) {
    MensErro(emptyError.empty() ? HouseMessages().Msg("LISTA_VAZIA") : emptyError, true);
    return false;
  }
  PickRequest request;
  request.set = &set;
  request.columns = ListColumns(set);
  request.title = title;
  // The current record is offered as the initial selection; a record number of 0 or less selects
  // nothing.
  if (set.RecNo() > 0) request.selected.push_back(set.RecNo() - 1);
  auto chosen = CurrentFormUi().PickRows(request);
  if (!chosen || chosen->empty()) return false;
  // One row is wanted, so further rows in the answer are ignored.
  const int row = chosen->front();
  if (row < 0 || row >= set.RecordCount()) return false;
  set.SetRecNo(row + 1);
  return true;
}

}  // namespace plat
