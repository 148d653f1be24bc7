// Field definitions, activation, events and listeners.
#include <algorithm>

#include "platform/recordset/recordset_impl.h"

namespace plat {

namespace {

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// Mixing the upper-cased byte gives names that SameName calls equal the same hash, so a lookup
// starts at the slot where RebuildNames began. Only a to z fold: accented letters keep their case
// here and in SameName.
std::size_t NameHash(std::string_view s) {
  std::size_t h = 1469598103934665603ULL;
  for (char c : s) h = (h ^ Upper(static_cast<unsigned char>(c))) * 1099511628211ULL;
  return h;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string UpperName(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

RecordSet::RecordSet() : impl_(std::make_unique<Impl>(*this)) {}
RecordSet::RecordSet(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>(*this)) {}
// impl_ is still alive in this body, so OnDestroyed may call RemoveListener; the loop runs over a
// copy that such a call leaves intact.
RecordSet::~RecordSet() {
  for (auto* l : std::vector<DataSetListener*>(impl_->listeners)) l->OnDestroyed(*this);
}

// --- structure -----------------------------------------------------------------------

void RecordSet::AddField(FieldDef def) {
  // Built on a copy: when SetFields refuses the new list, defs_ and the name table stay as they
  // were.
  auto defs = defs_;
  defs.push_back(std::move(def));
  SetFields(std::move(defs));
}

void RecordSet::SetFields(std::vector<FieldDef> defs) {
  // Columns, edit buffer and modified flags are sized from defs_ when the set opens, so the
  // definitions must not change under them.
  if (Active()) throw DatabaseError("Não é possível alterar os campos de um conjunto de dados aberto");
  std::string problem = rs::CheckDefs(defs);
  if (!problem.empty()) throw DatabaseError(problem);
  defs_ = std::move(defs);
  impl_->RebuildNames();
}

// Refills the open-addressing table and reattaches the hooks by position. The size is a power of
// two, so a mask can replace the modulo, and at least twice the field count: 4 fields take 8
// slots, 5 take 16. The free slots are what ends a probe in FindFieldIndex.
void RecordSet::Impl::RebuildNames() {
  const auto& defs = self.defs_;
  std::size_t size = 8;
  while (size < defs.size() * 2) size *= 2;
  nameTable.assign(size, -1);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    std::size_t h = NameHash(defs[i].name) & (size - 1);
    while (nameTable[h] >= 0) h = (h + 1) & (size - 1);
    nameTable[h] = static_cast<int>(i);
  }
  // Positions may have changed, so hooks are looked up again by name, which needs the table filled
  // above. A hook whose field is absent stays in hooksByName for a later definition.
  hooks.assign(defs.size(), nullptr);
  for (auto& [name, hook] : hooksByName) {
    int idx = self.FindFieldIndex(name);
    if (idx >= 0) hooks[static_cast<std::size_t>(idx)] = hook;
  }
}

int RecordSet::FindFieldIndex(std::string_view name) const {
  const auto& table = impl_->nameTable;
  // The table is empty until fields are first set or adopted; the mask of an empty one would let
  // the probe index past its end.
  if (table.empty()) return -1;
  std::size_t mask = table.size() - 1;
  // The loop needs no counter: at least half the slots hold -1, so an unknown name reaches one.
  for (std::size_t h = NameHash(name) & mask;; h = (h + 1) & mask) {
    int idx = table[h];
    if (idx < 0) return -1;
    if (SameName(defs_[static_cast<std::size_t>(idx)].name, name)) return idx;
  }
}

Field RecordSet::FieldByName(std::string_view name) {
  int idx = FindFieldIndex(name);
  if (idx < 0) throw DatabaseError("Campo '" + std::string(name) + "' não encontrado");
  return Field(this, idx);
}

Field RecordSet::FieldAt(int index) {
  if (index < 0 || index >= FieldCount())
    throw DatabaseError("Índice de campo fora do intervalo: " + std::to_string(index));
  return Field(this, index);
}

// Leaves an empty set shaped by defs_, with no filter, no cursor and one unbuilt index per field.
// State, listeners and hooks are untouched; Adopt and Close set the state afterwards.
void RecordSet::Impl::ResetStorage() {
  cols = rs::MakeColumns(self.defs_);
  rows = 0;
  buf.assign(self.defs_.size(), rs::Cell{});
  modified.assign(self.defs_.size(), 0);
  cur = -1;
  filter.reset();
  visible.clear();
  visible.shrink_to_fit();
  materialized = true;
  indexes.clear();
  indexCount = 0;
  indexes.resize(self.defs_.size());
  self.eof_ = self.bof_ = true;
}

void RecordSet::CreateDataSet() {
  if (defs_.empty()) throw DatabaseError("Nenhum campo definido para o conjunto de dados");
  rs::LoadedRows empty;
  // A copy, because Adopt moves these definitions back into defs_.
  empty.defs = defs_;
  empty.cols = rs::MakeColumns(defs_);
  impl_->Adopt(std::move(empty));
}

// Replaces the whole content. Definitions go first, since the name table and the storage are sized
// from them; the loaded columns then take the place of the empty ones ResetStorage made.
void RecordSet::Impl::Adopt(rs::LoadedRows&& data) {
  self.defs_ = std::move(data.defs);
  RebuildNames();
  ResetStorage();
  cols = std::move(data.cols);
  rows = data.rows;
  // Handlers fired here find the rows in place but no cursor and no filter yet.
  SetState(DataSetState::Browse);
  std::optional<FilterError> failed;
  if (self.filtered_) {
    try {
      filter = CompileText(self.filterText_);
      materialized = !filter;
    } catch (const FilterError& e) {
      // The rows are in; the caller learns that its filter no longer fits them.
      self.filtered_ = false;
      // Kept until the end, so that the cursor is placed and listeners are told before the caller
      // gets the exception.
      failed = e;
    }
  }
  GoFirst();
  if (cur >= 0) Scrolled();
  NotifyReset();
  if (failed) throw *failed;
}

// A record being inserted or edited is dropped, not posted. Definitions and hooks remain for the
// next opening.
void RecordSet::Close() {
  if (!Active()) return;
  impl_->ResetStorage();
  impl_->cols.clear();
  impl_->SetState(DataSetState::Inactive);
  impl_->NotifyReset();
}

// Stored rows, whatever the filter hides; a record still being inserted is not counted.
int RecordSet::TotalRowCount() const { return static_cast<int>(impl_->rows); }

std::size_t RecordSet::MemoryUsage() const {
  std::size_t total = 0;
  for (const auto& c : impl_->cols) total += c.MemoryUsage();
  total += impl_->visible.capacity() * sizeof(uint32_t);
  total += impl_->IndexMemory();
  return total;
}

void RecordSet::Impl::CheckActive() const {
  if (!self.Active())
    throw DatabaseError("Não é possível executar esta operação em um conjunto de dados fechado");
}

// --- events and listeners ------------------------------------------------------------

namespace {
// Each listener still there when its turn comes: one may remove itself or another.
template <class Call>
void TellEach(const std::vector<DataSetListener*>& listeners, Call call) {
  // The copy keeps the loop valid while calls change the list, and the search in the live list
  // skips those removed meanwhile. A listener added during the round waits for the next event.
  for (auto* l : std::vector<DataSetListener*>(listeners))
    if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) call(l);
}
}  // namespace

void RecordSet::Impl::TellScroll() {
  TellEach(listeners, [&](DataSetListener* l) { l->OnScroll(self); });
}

void RecordSet::Impl::TellReset() {
  TellEach(listeners, [&](DataSetListener* l) { l->OnReset(self); });
}

void RecordSet::Impl::TellStateChange() {
  TellEach(listeners, [&](DataSetListener* l) { l->OnStateChange(self); });
}

void RecordSet::Impl::TellRecordChanged() {
  // Zero-based, and taken once, so every listener gets the same row even if one moves the cursor.
  int row = self.RecNo() - 1;
  TellEach(listeners, [&](DataSetListener* l) { l->OnRecordChanged(self, row); });
}

// Calls nest. Listeners hear nothing while the count is above zero, but the set's own events, such
// as AfterScroll, still fire.
void RecordSet::DisableControls() {
  ++disableCount_;
  impl_->QuickWritesChanged();
}

// After two disables the first call only lowers the count to 1; the second reaches 0 and sends one
// reset in place of the notifications missed. A call without a matching disable does nothing.
void RecordSet::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  impl_->QuickWritesChanged();
  impl_->NotifyReset();
}

void RecordSet::AddListener(DataSetListener* l) {
  if (l && std::find(impl_->listeners.begin(), impl_->listeners.end(), l) == impl_->listeners.end())
    impl_->listeners.push_back(l);
  // A listener added in the middle of an insert must end the direct column writes, which would not
  // tell it of changes.
  impl_->QuickWritesChanged();
}

void RecordSet::RemoveListener(DataSetListener* l) {
  auto& ls = impl_->listeners;
  ls.erase(std::remove(ls.begin(), ls.end(), l), ls.end());
  impl_->QuickWritesChanged();
}

void RecordSet::SetGetText(std::string_view fieldName, GetTextHook hook) {
  int idx = FindFieldIndex(fieldName);
  if (idx < 0) throw DatabaseError("Campo '" + std::string(fieldName) + "' não encontrado");
  std::string key = UpperName(fieldName);
  auto& byName = impl_->hooksByName;
  auto it = std::find_if(byName.begin(), byName.end(), [&](const auto& p) { return p.first == key; });
  // Copied here, because the per-field list below takes the original by move.
  if (it != byName.end()) it->second = hook;
  else byName.emplace_back(key, hook);
  impl_->hooks[static_cast<std::size_t>(idx)] = std::move(hook);
}

}  // namespace plat
