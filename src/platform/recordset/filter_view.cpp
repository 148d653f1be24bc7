// Filters: the visible rows, computed lazily, and the equality indexes behind them.
#include <algorithm>

#include "platform/recordset/recordset_impl.h"
#include "platform/text.h"

namespace plat {

namespace {

// Decides which stored rows the filter lets through and keeps that answer current as rows change.
// InstallFilter swaps the filter and forgets the old result; Materialize later fills visible with
// matching row numbers in ascending order, while FindVisible can answer a cursor move without it.
// Both take candidates from the per-column equality indexes that Lookup builds on demand, and
// confirm each one against storage through this row view. The insert, hide, erase and edit hooks
// then adjust visible and the indexes, whose lists must stay sorted because binary searches run on
// them.
class StoredRow : public filter::RowView {
 public:
  explicit StoredRow(const std::vector<rs::Column>& cols) : cols_(cols) {}
  // The caller moves this from row to row, so one view serves a whole scan.
  std::size_t row = 0;

  bool IsNull(int f) const override { return Col(f).IsNull(row); }
  std::string_view GetString(int f) const override {
    const auto& c = Col(f);
    return c.IsString() ? c.Text(row) : std::string_view();
  }
  double GetNumber(int f) const override {
    const auto& c = Col(f);
    // A string or null cell reads as 0 here, so the filter has to ask IsNull to tell a null from a
    // stored zero.
    return c.IsString() || c.IsNull(row) ? 0 : c.Number(row);
  }

 private:
  const rs::Column& Col(int f) const {
    if (f < 0 || static_cast<std::size_t>(f) >= cols_.size())
      throw DatabaseError("Filtro refere-se a um campo inexistente: " + std::to_string(f));
    return cols_[static_cast<std::size_t>(f)];
  }
  const std::vector<rs::Column>& cols_;
};

// The candidate terms when an index can serve all of them.
const std::vector<filter::EqualityTerm>* UsableTerms(const filter::CompiledFilter& f,
                                                     const std::vector<rs::Column>& cols) {
  // One term on a missing or non-string column rules out the index for the whole filter, since the
  // rows that term selects would be lost from the candidates.
  const auto& terms = f.CandidateTerms();
  if (!terms) return nullptr;
  for (const auto& t : *terms)
    if (t.field < 0 || static_cast<std::size_t>(t.field) >= cols.size() ||
        !cols[static_cast<std::size_t>(t.field)].IsString())
      return nullptr;
  return &*terms;
}

}  // namespace

// --- switching filters ---------------------------------------------------------------

std::optional<filter::CompiledFilter> RecordSet::Impl::CompileText(const std::string& text) const {
  // Nullopt means no filter at all, which the row methods below treat as every row being visible.
  if (EmptyString(text)) return std::nullopt;
  return filter::Compile(text, self.defs_);
}

void RecordSet::Impl::InstallFilter(std::optional<filter::CompiledFilter> f) {
  filter = std::move(f);
  visible.clear();
  // Without a filter, visible stays empty and unread, because visible positions and row numbers
  // are then the same.
  materialized = !filter;
  GoFirst();
  if (cur >= 0) Scrolled();
  NotifyReset();
}

void RecordSet::SetFilter(std::string text) {
  // While closed or unfiltered the text is only stored; it is compiled when filtering takes
  // effect.
  if (!Active() || !filtered_) {
    filterText_ = std::move(text);
    return;
  }
  // The pending record is posted while the old filter is still installed.
  impl_->PostPending();
  auto compiled = impl_->CompileText(text);  // a bad text leaves the current filter in place
  filterText_ = std::move(text);
  impl_->InstallFilter(std::move(compiled));
}

void RecordSet::SetFiltered(bool on) {
  if (on == filtered_) return;
  if (!Active()) {
    filtered_ = on;
    return;
  }
  impl_->PostPending();
  std::optional<filter::CompiledFilter> compiled;
  // Compiling comes before filtered_ changes, so a text that throws leaves filtering off. When
  // switching off, compiled stays empty and InstallFilter shows every row.
  if (on) compiled = impl_->CompileText(filterText_);
  filtered_ = on;
  impl_->InstallFilter(std::move(compiled));
}

// --- visible rows --------------------------------------------------------------------

bool RecordSet::Impl::RowMatches(std::size_t row) const {
  if (!filter) return true;
  StoredRow view(cols);
  view.row = row;
  return filter->Matches(view);
}

void RecordSet::Impl::Materialize() {
  if (!filter || materialized) return;
  visible.clear();
  StoredRow view(cols);
  // Candidates are tested again because OnEdited leaves rows listed under their old values.
  auto keep = [&](uint32_t r) {
    view.row = r;
    if (filter->Matches(view)) visible.push_back(r);
  };
  if (const auto* terms = UsableTerms(*filter, cols)) {
    if (terms->size() == 1) {
      // A null list means no row is indexed under the value, so visible stays empty.
      if (const auto* list = Lookup(terms->front().field, terms->front().value))
        for (uint32_t r : *list) keep(r);
    } else {
      std::vector<uint32_t> cand;
      for (const auto& t : *terms)
        if (const auto* list = Lookup(t.field, t.value)) cand.insert(cand.end(), list->begin(), list->end());
      // A row can appear under several terms: lists {2,5} and {3,5} join to {2,5,3,5} and end as
      // {2,3,5}, sorted and free of repeats as visible must be.
      std::sort(cand.begin(), cand.end());
      cand.erase(std::unique(cand.begin(), cand.end()), cand.end());
      for (uint32_t r : cand) keep(r);
    }
  } else {
    for (std::size_t r = 0; r < rows; ++r) keep(static_cast<uint32_t>(r));
  }
  materialized = true;
}

std::size_t RecordSet::Impl::VisibleCount() {
  Materialize();
  return filter ? visible.size() : rows;
}

// With a filter, i must be below VisibleCount(), as the access is unchecked.
long RecordSet::Impl::VisibleRow(std::size_t i) {
  Materialize();
  return filter ? static_cast<long>(visible[i]) : static_cast<long>(i);
}

// For a row that is not visible this gives the position it would take: with visible {2,5,9}, row 6
// gives 2.
std::size_t RecordSet::Impl::VisibleIndexOf(std::size_t row) {
  Materialize();
  if (!filter) return row;
  return static_cast<std::size_t>(std::lower_bound(visible.begin(), visible.end(), row) - visible.begin());
}

// Returns the nearest visible row in the given direction, counting from itself, or -1 when there
// is none.
long RecordSet::Impl::FindVisible(long from, bool forward) {
  long n = static_cast<long>(rows);
  if (forward) {
    from = std::max(from, 0L);
    if (from >= n) return -1;
  } else {
    // A start past the end is pulled back: with 10 rows, going backward from 12 begins at 9.
    from = std::min(from, n - 1);
    if (from < 0) return -1;
  }
  if (!filter) return from;
  auto at = static_cast<uint32_t>(from);
  if (materialized) {
    if (forward) {
      auto it = std::lower_bound(visible.begin(), visible.end(), at);
      return it == visible.end() ? -1 : static_cast<long>(*it);
    }
    // Stepping back from upper_bound keeps the start itself in reach: with visible {2,5,9} and a
    // start of 5 it points at 9, and one step back gives 5.
    auto it = std::upper_bound(visible.begin(), visible.end(), at);
    return it == visible.begin() ? -1 : static_cast<long>(*(it - 1));
  }
  // Not materialized: look only as far as the nearest match, so that a filter changed
  // on every row of an import stays cheap.
  StoredRow view(cols);
  auto matches = [&](uint32_t r) {
    view.row = r;
    return filter->Matches(view);
  };
  if (const auto* terms = UsableTerms(*filter, cols)) {
    // Holds the closest match over all terms. Going forward, if one list gives 8 and the next has
    // a matching 5, best becomes 5.
    long best = -1;
    for (const auto& t : *terms) {
      const auto* list = Lookup(t.field, t.value);
      if (!list) continue;
      if (forward) {
        for (auto it = std::lower_bound(list->begin(), list->end(), at); it != list->end(); ++it) {
          // The list ascends, so nothing further on can beat best.
          if (best >= 0 && *it >= best) break;
          if (matches(*it)) {
            best = *it;
            break;
          }
        }
      } else {
        for (auto it = std::upper_bound(list->begin(), list->end(), at); it != list->begin();) {
          --it;
          if (best >= 0 && *it <= best) break;
          if (matches(*it)) {
            best = *it;
            break;
          }
        }
      }
    }
    return best;
  }
  if (forward) {
    for (long r = from; r < n; ++r)
      if (matches(static_cast<uint32_t>(r))) return r;
  } else {
    for (long r = from; r >= 0; --r)
      if (matches(static_cast<uint32_t>(r))) return r;
  }
  return -1;
}

// Finds where the cursor can go when this row is left: the next visible row, else the previous
// one. The row itself is not considered.
long RecordSet::Impl::Neighbour(std::size_t row) {
  long next = FindVisible(static_cast<long>(row) + 1, true);
  if (next >= 0) return next;
  return row > 0 ? FindVisible(static_cast<long>(row) - 1, false) : -1;
}

// --- keeping the visible rows and the indexes in step with the storage ----------------

void RecordSet::Impl::KeepUpWithInsert(std::size_t at, bool matches) {
  // rows already counts the new row: with rows at 5, a row at 4 was appended and one at 3 went
  // into the middle.
  bool middle = at + 1 < rows;
  if (middle) {
    DropIndexes();  // every later position moved; rebuilt on next use
  } else if (indexCount > 0) {
    for (std::size_t f = 0; f < indexes.size(); ++f) {
      auto& ix = indexes[f];
      if (!ix || cols[f].IsNull(at)) continue;
      std::string_view v = cols[f].Text(at);
      auto it = ix->lists.find(v);
      if (it == ix->lists.end()) it = ix->lists.emplace(std::string(v), std::vector<uint32_t>()).first;
      // An appended row has the highest number, so push_back keeps the list sorted.
      it->second.push_back(static_cast<uint32_t>(at));
      ++ix->entries;
    }
  }
  if (!filter || !materialized) return;
  auto pos = std::lower_bound(visible.begin(), visible.end(), static_cast<uint32_t>(at));
  // Rows from the insertion point on move up by one: {2,5,9} with a new row at 5 becomes {2,6,10},
  // then {2,5,6,10} if the new row matches.
  for (auto it = pos; it != visible.end(); ++it) ++*it;
  if (matches) visible.insert(pos, static_cast<uint32_t>(at));
}

// The row stays in storage, so unlike in OnErased no other row number shifts.
void RecordSet::Impl::OnHidden(std::size_t row) {
  if (!filter || !materialized) return;
  auto it = std::lower_bound(visible.begin(), visible.end(), static_cast<uint32_t>(row));
  if (it != visible.end() && *it == row) visible.erase(it);
}

void RecordSet::Impl::OnErased(std::size_t row) {
  auto r = static_cast<uint32_t>(row);
  // Removes r and lowers every later number: erasing 5 turns {2,5,9} into {2,8}. The result tells
  // whether r was listed, which keeps the entry count right.
  auto shiftDown = [r](std::vector<uint32_t>& v) -> bool {
    auto p = std::lower_bound(v.begin(), v.end(), r);
    bool had = p != v.end() && *p == r;
    if (had) p = v.erase(p);
    for (; p != v.end(); ++p) --*p;
    return had;
  };
  for (auto& ix : indexes) {
    if (!ix) continue;
    for (auto it = ix->lists.begin(); it != ix->lists.end();) {
      if (shiftDown(it->second)) --ix->entries;
      if (it->second.empty()) it = ix->lists.erase(it);
      else ++it;
    }
  }
  if (filter && materialized) shiftDown(visible);
}

// Expects the new value to be in the column already. The row is added under that value but not
// removed from its old one, which the recheck against the filter makes harmless.
void RecordSet::Impl::OnEdited(int field, std::size_t row) {
  auto& ix = indexes[static_cast<std::size_t>(field)];
  const auto& col = cols[static_cast<std::size_t>(field)];
  if (!ix || col.IsNull(row)) return;
  std::string_view v = col.Text(row);
  auto it = ix->lists.find(v);
  if (it == ix->lists.end()) it = ix->lists.emplace(std::string(v), std::vector<uint32_t>()).first;
  auto& list = it->second;
  auto p = std::lower_bound(list.begin(), list.end(), static_cast<uint32_t>(row));
  // The row may already be listed if the field has gone back to an earlier value.
  if (p == list.end() || *p != row) {
    list.insert(p, static_cast<uint32_t>(row));
    ++ix->entries;
  }
  // Rows left behind under their old values pile up with edits; start over when they
  // outnumber the live ones.
  if (ix->entries > 2 * rows + 1024) {
    // With 1000 rows this is reached above 3024 entries; Lookup builds a fresh index when one is
    // next needed.
    ix.reset();
    --indexCount;
  }
}

void RecordSet::Impl::DropIndexes() {
  for (auto& ix : indexes) ix.reset();
  indexCount = 0;
}

// The field must be a valid string column, which UsableTerms checks beforehand. The first call for
// a field scans all rows; null cells are left out. The returned list belongs to the index and must
// not be kept across changes to it.
const std::vector<uint32_t>* RecordSet::Impl::Lookup(int field, std::string_view value) {
  auto& ix = indexes[static_cast<std::size_t>(field)];
  if (!ix) {
    ix = std::make_unique<rs::EqIndex>();
    ++indexCount;
    const auto& col = cols[static_cast<std::size_t>(field)];
    for (std::size_t r = 0; r < rows; ++r) {
      if (col.IsNull(r)) continue;
      std::string_view v = col.Text(r);
      auto it = ix->lists.find(v);
      if (it == ix->lists.end()) it = ix->lists.emplace(std::string(v), std::vector<uint32_t>()).first;
      it->second.push_back(static_cast<uint32_t>(r));
      ++ix->entries;
    }
  }
  auto it = ix->lists.find(value);
  return it == ix->lists.end() ? nullptr : &it->second;
}

std::size_t RecordSet::Impl::IndexMemory() const {
  std::size_t total = 0;
  for (const auto& ix : indexes) {
    if (!ix) continue;
    total += sizeof(rs::EqIndex) + ix->lists.bucket_count() * sizeof(void*);
    for (const auto& [key, list] : ix->lists) {
      // A node holds the pair, the next pointer and the cached hash.
      total += sizeof(std::pair<const std::string, std::vector<uint32_t>>) + 2 * sizeof(void*);
      // Short keys are taken to fit inside the string object; longer ones add a heap block with
      // its terminator.
      if (key.capacity() > 15) total += key.capacity() + 1;
      total += list.capacity() * sizeof(uint32_t);
    }
  }
  return total;
}

}  // namespace plat
