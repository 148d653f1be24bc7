// Cursor over the visible rows and random access to them.
#include "platform/recordset/recordset_impl.h"

namespace plat {

void RecordSet::Impl::GoFirst() {
  // A negative cur means that no row is visible, and then both ends are flagged at once.
  cur = FindVisible(0, true);
  self.bof_ = true;
  self.eof_ = cur < 0;
}

int RecordSet::RecordCount() {
  if (!Active()) return 0;
  return static_cast<int>(impl_->VisibleCount());
}

int RecordSet::RecNo() {
  if (!Active()) return 0;
  auto& im = *impl_;
  // While inserting, cur still names the row that was current before, so the number comes from the
  // place where the new row will go.
  if (state_ == DataSetState::Insert) return static_cast<int>(im.VisibleIndexOf(im.insertAt)) + 1;
  if (im.cur < 0) return 0;
  return static_cast<int>(im.VisibleIndexOf(static_cast<std::size_t>(im.cur))) + 1;
}

void RecordSet::SetRecNo(int recNo) {
  auto& im = *impl_;
  im.CheckActive();
  // Posting comes before counting, as it can add a row or hide one.
  im.PostPending();
  std::size_t n = im.VisibleCount();
  if (n > 0) {
    // Out-of-range numbers land on the nearest end rather than failing.
    std::size_t i = recNo < 1 ? 0 : std::min(static_cast<std::size_t>(recNo), n) - 1;
    im.cur = im.VisibleRow(i);
  }
  eof_ = bof_ = n == 0;
  im.Scrolled();
}

void RecordSet::First() {
  auto& im = *impl_;
  im.CheckActive();
  im.PostPending();
  im.GoFirst();
  im.Scrolled();
}

void RecordSet::Last() {
  auto& im = *impl_;
  im.CheckActive();
  im.PostPending();
  // An empty set skips the search, as there is no last row to start from.
  im.cur = im.rows ? im.FindVisible(static_cast<long>(im.rows) - 1, false) : -1;
  eof_ = true;
  bof_ = im.cur < 0;
  im.Scrolled();
}

void RecordSet::Next() {
  auto& im = *impl_;
  im.CheckActive();
  im.PostPending();
  // The search starts one past the current stored row and passes over rows that are not visible.
  long next = im.cur < 0 ? -1 : im.FindVisible(im.cur + 1, true);
  if (next >= 0) {
    im.cur = next;
    eof_ = bof_ = false;
  } else {
    // The cursor stays on the last visible row and only the flag tells that the end was reached,
    // so a loop has to test eof_ rather than a change of row.
    eof_ = true;
    bof_ = im.cur < 0;
  }
  im.Scrolled();
}

void RecordSet::Prior() {
  auto& im = *impl_;
  im.CheckActive();
  im.PostPending();
  // Row 0 has nothing before it, so it is treated like having no current row.
  long prior = im.cur <= 0 ? -1 : im.FindVisible(im.cur - 1, false);
  if (prior >= 0) {
    im.cur = prior;
    eof_ = bof_ = false;
  } else {
    bof_ = true;
    eof_ = im.cur < 0;
  }
  im.Scrolled();
}

namespace {
// Turns a position among the visible rows into a row of the columns. The sign is tested before the
// cast, and an inactive set fails as a row out of range.
std::size_t CheckedRow(RecordSet& set, RecordSet::Impl& im, int visibleRow, int field) {
  if (field < 0 || field >= set.FieldCount())
    throw DatabaseError("Índice de campo fora do intervalo: " + std::to_string(field));
  if (!set.Active() || visibleRow < 0 || static_cast<std::size_t>(visibleRow) >= im.VisibleCount())
    throw DatabaseError("Registro fora do intervalo: " + std::to_string(visibleRow));
  return static_cast<std::size_t>(im.VisibleRow(static_cast<std::size_t>(visibleRow)));
}
}  // namespace

Value RecordSet::CellValue(int visibleRow, int field) {
  std::size_t row = CheckedRow(*this, *impl_, visibleRow, field);
  const auto& col = impl_->cols[static_cast<std::size_t>(field)];
  if (col.IsNull(row)) return std::monostate{};
  if (col.IsString()) return std::string(col.Text(row));
  return col.Number(row);
}

// A text comes back as a view into the column's arena, not a copy, so it must be used before the
// column changes. CellValue copies it instead.
RecordSet::ValueView RecordSet::CellView(int visibleRow, int field) {
  std::size_t row = CheckedRow(*this, *impl_, visibleRow, field);
  const auto& col = impl_->cols[static_cast<std::size_t>(field)];
  if (col.IsNull(row)) return std::monostate{};
  if (col.IsString()) return col.Text(row);
  return col.Number(row);
}

std::string RecordSet::CellDisplayText(int visibleRow, int field) {
  std::size_t row = CheckedRow(*this, *impl_, visibleRow, field);
  // DisplayOf takes no row number and reads through the field, so the guard has to live until it
  // returns.
  PeekGuard peek(*impl_, static_cast<long>(row));
  return impl_->DisplayOf(field);
}

bool RecordSet::CellIsNull(int visibleRow, int field) {
  std::size_t row = CheckedRow(*this, *impl_, visibleRow, field);
  return impl_->cols[static_cast<std::size_t>(field)].IsNull(row);
}

// The column is indexed by stored row, not by visible position, and includes rows that a filter
// hides.
const rs::Column& RecordSet::StoredColumn(int field) const {
  impl_->CheckActive();
  if (field < 0 || field >= FieldCount())
    throw DatabaseError("Índice de campo fora do intervalo: " + std::to_string(field));
  return impl_->cols[static_cast<std::size_t>(field)];
}

}  // namespace plat
