// Browse/Insert/Edit states and the pending record.
#include "platform/recordset/recordset_impl.h"

namespace plat {

namespace {
const char* kEmptySet = "Não é possível executar esta operação em um conjunto de dados vazio";
}

// Does nothing while browsing, so that navigation can call it unconditionally before it moves.
void RecordSet::Impl::PostPending() {
  if (Editing()) self.Post();
}

void RecordSet::Impl::DropPending() {
  // The values of a new row already sit in the columns at index `rows`, just past the counted
  // ones, and must be taken out. An edit lives in buf, so leaving the state is enough to drop it.
  if (self.state_ == DataSetState::Insert)
    for (auto& c : cols) c.Erase(rows);
  if (Editing()) SetState(DataSetState::Browse);
}

void RecordSet::Impl::BeginInsert(std::size_t at) {
  // Record counts and numbers are returned as int, so the set may not outgrow it.
  if (rows >= static_cast<std::size_t>(INT32_MAX)) throw DatabaseError("Limite de registros do conjunto de dados atingido");
  // Only the destination is kept: the values gather at the end and PostInsert moves them here.
  insertAt = at;
  SetState(DataSetState::Insert);
  self.eof_ = self.bof_ = false;
  Fire(self.AfterInsert);
  Scrolled();
}

void RecordSet::Insert() {
  auto& im = *impl_;
  im.CheckActive();
  im.PostPending();
  // The new row goes before the current one, or at the end when there is none.
  im.BeginInsert(im.cur >= 0 ? static_cast<std::size_t>(im.cur) : im.rows);
}

void RecordSet::Append() {
  auto& im = *impl_;
  im.CheckActive();
  im.PostPending();
  im.BeginInsert(im.rows);
}

void RecordSet::Edit() {
  auto& im = *impl_;
  im.CheckActive();
  // A second call must not reload the buffer, which would lose the values already assigned.
  if (im.Editing()) return;
  if (im.cur < 0) throw DatabaseError(kEmptySet);
  auto row = static_cast<std::size_t>(im.cur);
  for (std::size_t f = 0; f < im.cols.size(); ++f) im.cols[f].Read(row, im.buf[f]);
  std::fill(im.modified.begin(), im.modified.end(), 0);
  im.SetState(DataSetState::Edit);
}

void RecordSet::Impl::PostInsert() {
  std::size_t at = insertAt;
  // An appended row is already in its place, so nothing moves when at equals rows.
  if (at < rows) {
    for (auto& c : cols) c.RoomToMoveLastTo(at, rows);
    for (auto& c : cols) c.MoveLastTo(at, rows);
  }
  ++rows;
  bool matches = RowMatches(at);
  OnInserted(at, matches);
  cur = matches ? static_cast<long>(at) : Neighbour(at);
}

void RecordSet::Impl::PostEdit() {
  auto row = static_cast<std::size_t>(cur);
  for (std::size_t f = 0; f < cols.size(); ++f) {
    // Untouched fields keep their stored cells and cause no OnEdited call.
    if (!modified[f]) continue;
    cols[f].Set(row, buf[f]);
    OnEdited(static_cast<int>(f), row);
  }
  // Tested after all fields are stored, so that the filter sees the complete record. A row that no
  // longer matches hands the cursor to a neighbour.
  if (!RowMatches(row)) {
    OnHidden(row);
    cur = Neighbour(row);
  }
}

void RecordSet::Post() {
  auto& im = *impl_;
  im.CheckActive();
  if (!im.Editing()) throw DatabaseError("Registro não está em modo de edição");
  // Remembered here because SetState below overwrites the state.
  bool inserting = state_ == DataSetState::Insert;
  if (inserting) im.PostInsert();
  else im.PostEdit();
  eof_ = bof_ = im.cur < 0;
  im.SetState(DataSetState::Browse);
  im.Fire(AfterPost);
  if (!im.Listening()) return;
  // An insert can shift the rows after it, so listeners get a reset rather than news of one
  // record.
  if (inserting || im.cur < 0) im.NotifyReset();
  else im.NotifyRecordChanged();
}

void RecordSet::Cancel() {
  auto& im = *impl_;
  if (!im.Editing()) return;
  im.Fire(BeforeCancel);
  if (!im.Editing()) return;  // the handler may have posted
  bool inserting = state_ == DataSetState::Insert;
  im.DropPending();
  eof_ = bof_ = im.cur < 0;
  if (inserting) im.Scrolled();
  else im.NotifyRecordChanged();
}

void RecordSet::Delete() {
  auto& im = *impl_;
  im.CheckActive();
  if (state_ == DataSetState::Insert) {
    Cancel();
    return;
  }
  // Changes being edited are discarded, not posted, as their row is about to go.
  im.DropPending();
  if (im.cur < 0) throw DatabaseError(kEmptySet);
  auto row = static_cast<std::size_t>(im.cur);
  for (auto& c : im.cols) c.Erase(row);
  --im.rows;
  im.OnErased(row);
  // The rows below have moved up, so the same index now names the following row: after deleting
  // row 1 of 3, old row 2 is found at 1.
  im.cur = im.FindVisible(static_cast<long>(row), true);
  eof_ = bof_ = false;
  if (im.cur < 0) {
    // The last row went: the cursor falls back on the new last one, at the end.
    im.cur = row > 0 ? im.FindVisible(static_cast<long>(row) - 1, false) : -1;
    eof_ = true;
    bof_ = im.cur < 0;
  }
  im.Scrolled();
  im.NotifyReset();
}

void RecordSet::EmptyDataSet() {
  auto& im = *impl_;
  im.CheckActive();
  // Must run while `rows` is still the old count, since it erases the pending row at that index.
  im.DropPending();
  for (auto& c : im.cols) c.Clear();
  im.rows = 0;
  im.cur = -1;
  im.visible.clear();
  im.visible.shrink_to_fit();
  im.materialized = true;
  im.DropIndexes();
  eof_ = bof_ = true;
  im.NotifyReset();
}

}  // namespace plat
