#pragma once
// Private state of RecordSet, shared by the files that implement it.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/filter/filter_expr.h"
#include "platform/recordset/columns.h"
#include "platform/recordset/recordset.h"

namespace plat {

namespace rs {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Rows of each value of one string column. Edits add the row to its new value without
// taking it from the old one, so a list may hold rows that no longer have its value:
// candidates always go through the filter.
struct EqIndex {
  std::unordered_map<std::string, std::vector<uint32_t>, StringHash, std::equal_to<>> lists;
  std::size_t entries = 0;
};

// Definitions and rows read from a packet or file, checked, not yet in the set.
struct LoadedRows {
  std::vector<FieldDef> defs;
  std::vector<Column> cols;
  std::size_t rows = 0;
};

const char* KindName(FieldKind k);
std::optional<FieldKind> KindFromName(std::string_view s);
// Empty or duplicate names; message for the caller's error, empty when fine.
std::string CheckDefs(const std::vector<FieldDef>& defs);
std::vector<Column> MakeColumns(const std::vector<FieldDef>& defs);
// A string cell of loaded row `row`, cut like a field write. False when not UTF-8.
bool PushLoadedText(Column& col, std::size_t row, const FieldDef& def, std::string_view text);

}  // namespace rs

struct RecordSet::Impl {
  explicit Impl(RecordSet& s) : self(s) {}

  RecordSet& self;
  std::vector<rs::Column> cols;
  std::size_t rows = 0;

  // The record being inserted lives in the columns' row `rows`, past the stored ones, and
  // moves to insertAt when posted. The record being edited lives in buf.
  std::vector<rs::Cell> buf;
  std::vector<char> modified;  // fields written during an edit
  // The fields a write puts straight into their columns: every one while inserting with no
  // listener to tell, else none. Kept by QuickWritesChanged.
  std::size_t quickCols = 0;
  std::size_t insertAt = 0;

  // Storage row under the cursor, always a visible one; -1 when there is none.
  long cur = -1;
  // Row that field reads see while a view asks for a cell's display text.
  long peek = -1;

  // Set while filtering is on with a non-blank text. The visible rows are computed
  // when first needed; until then `materialized` is false.
  std::string viewText;  // what Field::AsStringView gives for a number or a date

  std::optional<filter::CompiledFilter> filter;
  bool materialized = true;
  std::vector<uint32_t> visible;
  std::vector<std::unique_ptr<rs::EqIndex>> indexes;  // per field, built on first use
  std::size_t indexCount = 0;                          // how many are built

  std::vector<std::pair<std::string, GetTextHook>> hooksByName;  // upper-case names
  std::vector<GetTextHook> hooks;                                // per field
  std::vector<DataSetListener*> listeners;
  std::vector<int> nameTable;  // open addressing over field indexes

  // --- structure, state and events (cursor.cpp) --------------------------------------
  void CheckActive() const;
  void ResetStorage();
  void RebuildNames();
  // The checks inline, so that a set nobody listens to pays a test, not a call.
  void SetState(DataSetState s) {
    if (self.state_ == s) return;
    self.state_ = s;
    QuickWritesChanged();
    Fire(self.OnStateChange);
    NotifyStateChange();
  }
  void Fire(const DataSetEvent& e) {
    if (e) e(self);
  }
  void Scrolled() {
    Fire(self.AfterScroll);
    if (Listening()) TellScroll();
  }
  void NotifyReset() {
    if (Listening()) TellReset();
  }
  void NotifyRecordChanged() {
    if (Listening()) TellRecordChanged();
  }
  void NotifyStateChange() {
    if (Listening()) TellStateChange();
  }
  void TellScroll();
  void TellReset();
  void TellRecordChanged();
  void TellStateChange();
  bool Listening() const { return self.disableCount_ == 0 && !listeners.empty(); }
  void QuickWritesChanged() {
    quickCols = self.state_ == DataSetState::Insert && !Listening() ? cols.size() : 0;
  }
  void PostPending();
  void DropPending();
  void BeginInsert(std::size_t at);
  void PostInsert();
  void PostEdit();
  void Adopt(rs::LoadedRows&& data);
  void GoFirst();  // cursor on the first visible row, Bof set

  // --- field access (fields.cpp) -----------------------------------------------------
  bool Editing() const {
    return self.state_ == DataSetState::Insert || self.state_ == DataSetState::Edit;
  }
  const rs::Cell* EditedCell(int f) const {
    return peek < 0 && self.state_ == DataSetState::Edit ? &buf[static_cast<std::size_t>(f)] : nullptr;
  }
  long ReadRow() const {
    if (peek >= 0) return peek;
    return self.state_ == DataSetState::Insert ? static_cast<long>(rows) : cur;
  }
  // A reader filling a new row: writes to field i go straight into its column, and reads
  // of it see that row. One check in place of the state, the field, the listeners and the
  // peeked row.
  bool InsertingInto(std::size_t i) const { return i < quickCols; }
  bool ReadingInserted(std::size_t i) const { return InsertingInto(i) && peek < 0; }
  [[noreturn]] static void NoSuchField(int f);
  [[noreturn]] static void NotEditing();
  void CheckWritable(int f) const {
    if (!Editing()) NotEditing();
    if (f < 0 || static_cast<std::size_t>(f) >= cols.size()) NoSuchField(f);
  }
  // An inserted record is written straight into its row at the end of the columns; an
  // edited one into the buffer, which Cancel can drop.
  void WriteNull(int f) {
    auto i = static_cast<std::size_t>(f);
    if (self.state_ == DataSetState::Insert) cols[i].SetNull(rows);
    else buf[i].null = true;
    AfterWrite(f);
  }
  void WriteNumber(int f, double v) {
    auto i = static_cast<std::size_t>(f);
    if (self.state_ == DataSetState::Insert) {
      cols[i].SetNumber(rows, v);
    } else {
      buf[i].num = v;
      buf[i].null = false;
    }
    AfterWrite(f);
  }
  void WriteText(int f, std::string_view v) {  // v already checked and cut
    auto i = static_cast<std::size_t>(f);
    if (self.state_ == DataSetState::Insert) {
      cols[i].SetText(rows, v);
    } else {
      buf[i].text.assign(v);
      buf[i].null = false;
    }
    AfterWrite(f);
  }
  void AfterWrite(int f) {
    modified[static_cast<std::size_t>(f)] = 1;
    if (Listening()) NotifyRecordChanged();
  }
  std::string DisplayOf(int f);

  // --- filter and visible rows (filter_view.cpp) -------------------------------------
  std::optional<filter::CompiledFilter> CompileText(const std::string& text) const;
  void InstallFilter(std::optional<filter::CompiledFilter> f);
  bool RowMatches(std::size_t row) const;
  void Materialize();
  std::size_t VisibleCount();
  long VisibleRow(std::size_t i);
  std::size_t VisibleIndexOf(std::size_t row);  // among the visible rows before `row`
  // First visible row >= from (forward) or last <= from (backward); -1 when none.
  long FindVisible(long from, bool forward);
  long Neighbour(std::size_t row);  // visible row after `row`, else before it
  void OnInserted(std::size_t at, bool matches) {
    // An append with no index nor filter to keep up: a reader's rows.
    if (at + 1 < rows || indexCount > 0 || filter) KeepUpWithInsert(at, matches);
  }
  void KeepUpWithInsert(std::size_t at, bool matches);
  void OnHidden(std::size_t row);
  void OnErased(std::size_t row);
  void OnEdited(int field, std::size_t row);
  void DropIndexes();
  const std::vector<uint32_t>* Lookup(int field, std::string_view value);
  std::size_t IndexMemory() const;
};

// Field reads see this row until the guard goes away.
class PeekGuard {
 public:
  PeekGuard(RecordSet::Impl& im, long row) : im_(im), saved_(im.peek) { im.peek = row; }
  ~PeekGuard() { im_.peek = saved_; }
  PeekGuard(const PeekGuard&) = delete;
  PeekGuard& operator=(const PeekGuard&) = delete;

 private:
  RecordSet::Impl& im_;
  long saved_;
};

}  // namespace plat
