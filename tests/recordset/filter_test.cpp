// Filters: switching, lazy visible rows kept up to date by Post/Delete, index vs scan.
#include <optional>
#include <random>

#include "recordset_test_util.h"

using namespace rs_test;
using plat::DatabaseError;
using plat::FilterError;
using plat::RecordSet;
using ::testing::ElementsAre;

namespace {

// Checks RecordSet filtering by fixed examples and by random comparison. The fixture tests start
// from five known rows and compare visible IDs, cursor and events after each change. Differential
// then applies random operations to a RecordSet and to a plain vector of rows, and predicts the ID
// under the cursor. Each step must change the set, the model and the prediction together, because
// the cursor check that follows compares all three. Full comparison of the visible rows happens
// only now and then and at the end of a run.
class Filter : public ::testing::Test {
 protected:
  void SetUp() override {
    Open(s, {Str("ID", 4), Str("LOTE", 4), Str("BOLETO", 10), Num("V")});
    AddRow(s, {"1", "1", "B1", 10.0});
    AddRow(s, {"2", "2"});
    // The empty BOLETO is stored as null: V is 30 here, yet "NOT BOLETO IS NULL AND V > 20" is
    // expected to show only row 4.
    AddRow(s, {"3", "1", "", 30.0});
    AddRow(s, {"4", "2", "B4", 40.0});
    AddRow(s, {"5", "1", "B5"});
  }
  // While filtering is off, SetFilter only stores the text and SetFiltered applies it. Once
  // filtering is on, SetFilter applies the new text at once.
  void On(const char* text) {
    s.SetFilter(text);
    s.SetFiltered(true);
  }
  RecordSet s;
};

TEST_F(Filter, SelectsRowsAndGoesToTheFirstOne) {
  s.Last();
  // Created after Last, so the only scroll in the log is the one caused by filtering.
  EventLog ev(s);
  On("LOTE = '1'");
  EXPECT_THAT(ev.Events(), ElementsAre("AfterScroll"));
  EXPECT_EQ(Current(s, "ID"), "1");
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "3", "5"));
  s.SetFilter("NOT BOLETO IS NULL AND V > 20");
  EXPECT_THAT(Column(s, "ID"), ElementsAre("4"));
  EXPECT_EQ(s.TotalRowCount(), 5);
  s.SetFiltered(false);
  EXPECT_EQ(s.RecordCount(), 5);
  // Switching the filter off moves the cursor too: it stood on ID 4, the only match, and returns
  // to the first row.
  EXPECT_EQ(Current(s, "ID"), "1");
  EXPECT_EQ(s.Filter(), "NOT BOLETO IS NULL AND V > 20");
}

TEST_F(Filter, NoMatchingRowMeansEofAndNoAfterScroll) {
  EventLog ev(s);
  On("LOTE = '9'");
  EXPECT_TRUE(ev.Events().empty());
  EXPECT_TRUE(s.Eof());
  EXPECT_EQ(s.RecordCount(), 0);
  EXPECT_TRUE(s.FieldByName("ID").IsNull());
  EXPECT_THROW(s.Edit(), DatabaseError);
  s.SetFilter("  ");  // blank: every row
  EXPECT_EQ(s.RecordCount(), 5);
}

TEST_F(Filter, ABadFilterLeavesThePreviousOneWorking) {
  s.SetFilter("LOTE = ");  // not parsed until filtering is on
  EXPECT_THROW(s.SetFiltered(true), FilterError);
  EXPECT_FALSE(s.Filtered());
  EXPECT_EQ(s.RecordCount(), 5);

  On("LOTE = '2'");
  // Filtering is on, so the unknown field is noticed here. The old text and rows must both
  // survive, and the row added below proves that the old filter still judges new posts.
  EXPECT_THROW(s.SetFilter("NOPE = '1'"), FilterError);
  EXPECT_EQ(s.Filter(), "LOTE = '2'");
  EXPECT_THAT(Column(s, "ID"), ElementsAre("2", "4"));
  AddRow(s, {"6", "2"});
  EXPECT_THAT(Column(s, "ID"), ElementsAre("2", "4", "6"));
}

TEST_F(Filter, PostedRowsJoinOrLeaveTheVisibleRowsInStorageOrder) {
  On("LOTE = '1'");
  ASSERT_EQ(s.RecordCount(), 3);  // materialized: later posts are applied one by one
  s.SetRecNo(2);                   // ID 3
  // Insert goes in front of the current row, giving storage order 1, 2, 2b, 3, 4, 5. Row 2 is
  // hidden, so 2b becomes visible row 2.
  s.Insert();
  s.FieldByName("ID").SetAsString("2b");
  s.FieldByName("LOTE").SetAsString("1");
  s.Post();
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "2b", "3", "5"));
  EXPECT_EQ(s.RecNo(), 2);

  // An appended row that does not match disappears; the cursor goes to a neighbour.
  AddRow(s, {"7", "2"});
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "2b", "3", "5"));
  // No visible row follows the appended one, so the cursor falls back to 5. In the edit below a
  // row does follow, and the cursor moves on to 3.
  EXPECT_EQ(Current(s, "ID"), "5");
  // So does an edited one.
  s.SetRecNo(2);
  s.Edit();
  s.FieldByName("LOTE").SetAsString("2");
  s.Post();
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "3", "5"));
  EXPECT_EQ(Current(s, "ID"), "3");
  s.Delete();
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "5"));
  EXPECT_EQ(Current(s, "ID"), "5");

  s.SetFiltered(false);
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "2", "2b", "4", "5", "7"));
}

TEST_F(Filter, RowsPostedBeforeTheFilterIsLookedAtAreSeenToo) {
  // The pattern of the import dialog: a new filter for every row, nobody looking.
  for (int i = 0; i < 50; ++i) {
    s.SetFilter("LOTE = '" + std::to_string(i % 3) + "' OR ID = '" + std::to_string(i) + "'");
    s.SetFiltered(true);
    // ID 5 now exists twice: the row from SetUp has LOTE 1, the one added here has LOTE 0. The
    // first list below shows the former, the second list the latter.
    if (i % 5 == 0) AddRow(s, {std::to_string(i), "0"});
  }
  // Last filter: LOTE = '1' OR ID = '49'.
  EXPECT_THAT(Column(s, "ID"), ElementsAre("1", "3", "5"));
  s.SetFilter("LOTE = '0'");
  EXPECT_THAT(Column(s, "ID"), ElementsAre("0", "5", "10", "15", "20", "25", "30", "35", "40", "45"));
}

TEST_F(Filter, EmptyDataSetRemovesHiddenRowsToo) {
  On("LOTE = '1'");
  s.EmptyDataSet();
  EXPECT_EQ(s.TotalRowCount(), 0);
  s.SetFiltered(false);
  EXPECT_EQ(s.RecordCount(), 0);
  AddRow(s, {"9", "1"});
  // The filter text outlives both EmptyDataSet and switching off, so LOTE = '1' applies again
  // without being set anew.
  s.SetFiltered(true);
  EXPECT_THAT(Column(s, "ID"), ElementsAre("9"));
}

TEST_F(Filter, FilterSetWhileClosedAppliesOnCreate) {
  RecordSet t;
  t.SetFields({Str("A", 2)});
  t.SetFilter("A = 'x'");
  t.SetFiltered(true);
  t.CreateDataSet();
  AddRow(t, {"y"});
  AddRow(t, {"x"});
  EXPECT_THAT(Column(t, "A"), ElementsAre("x"));
}

// --- differential test: the record set against a plain model -------------------------

// Filter expressions over three string fields and a number, with a direct evaluation.
struct Expr {
  // Or and And use two kids, Not uses one, and the other kinds are leaves that use field, an index
  // into kNames.
  enum Kind { Eq, Or, And, Not, IsNull, NumEq } kind;
  int field = 0;
  std::string value;
  std::vector<Expr> kids;
};

using ModelRow = std::vector<std::optional<std::string>>;  // ID, A, B, C, N
const char* const kNames[] = {"ID", "A", "B", "C", "N"};
// Indexed like kNames. The ID slot is empty because IDs come from a counter, and numbers are kept
// as text so that the model compares all fields as strings.
const std::vector<std::vector<std::string>> kPools = {{}, {"a", "b", "c"}, {"x", "y"}, {"p", "q", "r"}, {"1", "2"}};

// Two-valued logic: a comparison with null is false, not unknown, so NOT (A = 'a') is true for a
// row whose A is null.
bool Eval(const Expr& e, const ModelRow& r) {
  switch (e.kind) {
    case Expr::Eq:
    case Expr::NumEq: return r[e.field] && *r[e.field] == e.value;
    case Expr::Or: return Eval(e.kids[0], r) || Eval(e.kids[1], r);
    case Expr::And: return Eval(e.kids[0], r) && Eval(e.kids[1], r);
    case Expr::Not: return !Eval(e.kids[0], r);
    case Expr::IsNull: return !r[e.field];
  }
  return false;
}

// Every OR, AND and NOT operand is parenthesized, so the parsed filter has the same structure as
// the tree whatever the operator precedence.
std::string Text(const Expr& e) {
  switch (e.kind) {
    case Expr::Eq: return std::string(kNames[e.field]) + " = '" + e.value + "'";
    case Expr::NumEq: return std::string(kNames[e.field]) + " = " + e.value;
    case Expr::Or: return "(" + Text(e.kids[0]) + " OR " + Text(e.kids[1]) + ")";
    case Expr::And: return "(" + Text(e.kids[0]) + " AND " + Text(e.kids[1]) + ")";
    case Expr::Not: return "NOT (" + Text(e.kids[0]) + ")";
    case Expr::IsNull: return std::string(kNames[e.field]) + " IS NULL";
  }
  return "";
}

class Differential {
 public:
  explicit Differential(unsigned seed) : rnd_(seed) {
    Open(set_, {Str("ID", 8), Str("A", 2), Str("B", 2), Str("C", 2), Num("N")});
  }

  void Run(int steps) {
    for (int step = 0; step < steps; ++step) {
      // Built before Act runs, so the trace names the filter in force before the step, not one
      // that the step itself sets.
      SCOPED_TRACE("step " + std::to_string(step) + " filter " + (filter_ ? Text(*filter_) : "none"));
      Act();
      CheckCursor();
      // Looking at every row now and then; in between the visible rows stay unmaterialized.
      if (Pick(4) == 0) CheckVisible();
      // A failed ASSERT only leaves the check function it is in, so the run has to be stopped here
      // before set and model drift further apart.
      if (HasFailure()) return;
    }
    CheckVisible();
  }

 private:
  bool HasFailure() const { return ::testing::Test::HasFailure(); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd_); }

  // With indexable set, only Eq, Or and And are drawn, and only the right side of an And may hold
  // other kinds. Each OR branch thus contains a string equality that limits its matches. Beyond
  // depth 2 only Eq is made, which ends the recursion.
  Expr RandomExpr(int depth, bool indexable) {
    int k = depth > 2 ? 0 : Pick(indexable ? 3 : 7);
    Expr e;
    if (k == 0 || k == 3) {
      e.kind = Expr::Eq;
      e.field = 1 + Pick(3);
      const auto& pool = kPools[e.field];
      // One value in eight is "zz", which is in no pool and so matches no row.
      e.value = Pick(8) == 0 ? "zz" : pool[Pick(static_cast<int>(pool.size()))];
      return e;
    }
    if (k == 1) e.kind = Expr::Or;
    else if (k == 2 || k == 4) e.kind = Expr::And;
    else if (k == 5) {
      e.kind = Expr::Not;
      e.kids.push_back(RandomExpr(depth + 1, false));
      return e;
    } else {
      e.kind = Pick(2) ? Expr::IsNull : Expr::NumEq;
      e.field = e.kind == Expr::IsNull ? Pick(5) : 4;
      e.value = kPools[4][Pick(2)];
      return e;
    }
    e.kids.push_back(RandomExpr(depth + 1, indexable));
    e.kids.push_back(RandomExpr(depth + 1, indexable && e.kind == Expr::Or));
    return e;
  }

  ModelRow RandomRow() {
    ModelRow r(5);
    // IDs are never reused, which lets the model find the cursor row by ID. An edit draws a number
    // as well and throws it away, so gaps are normal.
    r[0] = std::to_string(nextId_++);
    for (int f = 1; f < 5; ++f)
      if (Pick(5) != 0) r[f] = kPools[f][Pick(static_cast<int>(kPools[f].size()))];
    return r;
  }

  void Write(const ModelRow& r, bool all) {
    for (int f = 0; f < 5; ++f) {
      if (!all && Pick(2)) continue;
      auto field = set_.FieldAt(f);
      // Nulls need an explicit Clear, because during an edit the buffer still holds the old value.
      if (!r[f]) field.Clear();
      else if (f == 4) field.SetAsFloat(std::stod(*r[f]));
      else field.SetAsString(*r[f]);
    }
  }

  // Matches by ID because RecNo counts visible rows only, while model positions include hidden
  // ones. A null ID means no record, since every model row has an ID.
  int ModelIndexOfCurrent() {
    if (set_.FieldByName("ID").IsNull()) return -1;
    std::string id = set_.FieldByName("ID").AsString();
    for (std::size_t i = 0; i < model_.size(); ++i)
      if (*model_[i][0] == id) return static_cast<int>(i);
    ADD_FAILURE() << "cursor on unknown row " << id;
    return -1;
  }

  bool Visible(const ModelRow& r) const { return !filtered_ || !filter_ || Eval(*filter_, r); }

  // Model position of the first visible row from `at` on (forward) or back; -1 when none.
  int Seek(int at, bool forward) const {
    // A start outside the model, such as -1 or the row count, ends the loop at once and gives -1,
    // so callers can pass at - 1 or at + 1 unchecked.
    for (int i = at; i >= 0 && i < static_cast<int>(model_.size()); i += forward ? 1 : -1)
      if (Visible(model_[i])) return i;
    return -1;
  }
  // Where the cursor goes when the row at `at` is hidden or gone: the next visible row,
  // else the previous one. `after` is where the rows after it start.
  void Neighbour(int at, int after) {
    int next = Seek(after, true);
    Expect(next >= 0 ? next : Seek(at - 1, false));
  }
  // Keeps the ID and not the position, because later inserts and deletes shift positions.
  void Expect(int i) { expected_ = i >= 0 ? model_[i][0] : std::nullopt; }

  void Act() {
    int op = Pick(12);
    // Must be read before the operation, since the predictions start from where the cursor was.
    int at = ModelIndexOfCurrent();
    if (op <= 1) {
      filter_ = RandomExpr(0, Pick(3) != 0);
      set_.SetFilter(Text(*filter_));
      set_.SetFiltered(true);
      filtered_ = true;
      Expect(Seek(0, true));
    } else if (op == 2) {
      filtered_ = !filtered_;
      // Before the first filter exists the set stays unfiltered even if filtered_ is true. Visible
      // treats that case as every row shown, and the cursor is expected to stay put.
      set_.SetFiltered(filtered_ && filter_);
      if (filter_) Expect(Seek(0, true));
    } else if (op <= 5) {
      ModelRow r = RandomRow();
      bool insert = op == 5 && at >= 0;
      if (insert) set_.Insert();
      else set_.Append();
      Write(r, true);
      set_.Post();
      // An inserted row takes over the position of the current row and pushes it down; an appended
      // one goes to the end.
      int pos = insert ? at : static_cast<int>(model_.size());
      model_.insert(model_.begin() + pos, r);
      if (Visible(r)) Expect(pos);
      else Neighbour(pos, pos + 1);
    } else if (op <= 7) {
      if (at < 0) return;
      ModelRow r = RandomRow();
      // An edit keeps the ID, so expected_ stays right without an update when the row remains
      // visible.
      r[0] = model_[at][0];
      set_.Edit();
      Write(r, true);
      set_.Post();
      model_[at] = r;
      if (!Visible(r)) Neighbour(at, at + 1);
    } else if (op == 8) {
      if (at < 0) return;
      set_.Delete();
      model_.erase(model_.begin() + at);
      // After the erase the following row has moved into position at, so the forward search starts
      // there and not at at + 1.
      Neighbour(at, at);
    } else if (op == 9) {
      set_.Next();
      // With no visible row ahead the cursor is expected to stay on the last one, so expected_ is
      // left alone.
      if (at >= 0 && Seek(at + 1, true) >= 0) Expect(Seek(at + 1, true));
    } else if (op == 10) {
      bool first = Pick(2);
      if (first) set_.First();
      else set_.Prior();
      if (first) Expect(Seek(0, true));
      else if (at > 0 && Seek(at - 1, false) >= 0) Expect(Seek(at - 1, false));
    } else if (Pick(20) == 0) {
      // Rare, one step in 240 on average, so that most of a run works on a filled set.
      set_.EmptyDataSet();
      model_.clear();
      Expect(-1);
    } else {
      set_.Last();
      Expect(Seek(static_cast<int>(model_.size()) - 1, false));
    }
  }

  void CheckCursor() {
    std::optional<std::string> id;
    if (!set_.FieldByName("ID").IsNull()) id = set_.FieldByName("ID").AsString();
    ASSERT_EQ(id, expected_) << "cursor";
    int at = ModelIndexOfCurrent();
    bool any = false;
    for (const auto& r : model_) any = any || Visible(r);
    ASSERT_EQ(at >= 0, any) << "a record under the cursor exactly when some row is visible";
    if (at >= 0) {
      EXPECT_TRUE(Visible(model_[at])) << "cursor on a hidden row " << *model_[at][0];
      for (int f = 1; f < 4; ++f) EXPECT_EQ(Current(set_, kNames[f]), model_[at][f].value_or("<null>"));
    }
    EXPECT_EQ(set_.TotalRowCount(), static_cast<int>(model_.size()));
  }

  void CheckVisible() {
    std::vector<std::string> want;
    for (const auto& r : model_)
      if (Visible(r)) want.push_back(*r[0]);
    EXPECT_EQ(Column(set_, "ID"), want);
    int at = ModelIndexOfCurrent();
    if (at >= 0) {
      // RecNo counts from 1 within the visible rows, hence the subtraction before comparing with
      // the index in want.
      EXPECT_EQ(set_.RecNo() - 1, std::find(want.begin(), want.end(), *model_[at][0]) - want.begin());
    }
  }

  std::mt19937 rnd_;
  RecordSet set_;
  std::vector<ModelRow> model_;
  std::optional<Expr> filter_;
  std::optional<std::string> expected_;  // ID under the cursor
  bool filtered_ = false;
  int nextId_ = 0;
};

TEST(FilterDifferential, IndexedAndScannedFiltersAgreeWithAPlainModel) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Differential(seed).Run(400);
    // Stops at the first failing seed. Runs depend on the seed alone, so that seed repeats the
    // failure.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
