// State machine of the record set and the order of its events.
#include <memory>

#include "recordset_test_util.h"

using namespace rs_test;
using plat::DatabaseError;
using plat::DataSetState;
using plat::RecordSet;
using ::testing::ElementsAre;

namespace {

// Takes a record set through its states and checks the events, the stored rows and the cursor
// after each step. Append, Insert and Edit open a pending record, Post stores it and Cancel drops
// it; moving the cursor or appending again posts it first. An EventLog attached to the set notes
// the set's own events and, prefixed with "L:", what listeners hear, so a test can compare the
// exact order. Further tests cover misuse, silenced listeners, and listeners that leave early or
// outlive the set.
class States : public ::testing::Test {
 protected:
  void SetUp() override { Open(s, {Str("CODE", 10), Num("VALUE")}); }
  RecordSet s{"cds"};
};

TEST_F(States, CreateDataSetGivesAnEmptyBrowsingSet) {
  RecordSet fresh;
  EXPECT_EQ(fresh.State(), DataSetState::Inactive);
  EXPECT_FALSE(fresh.Active());
  EXPECT_EQ(s.State(), DataSetState::Browse);
  EXPECT_EQ(s.RecordCount(), 0);
  // With no rows both ends are true at once, and the record number is 0 because real ones start at
  // 1.
  EXPECT_TRUE(s.Eof());
  EXPECT_TRUE(s.Bof());
  EXPECT_EQ(s.RecNo(), 0);
  // A read without a current row gives null and does not throw, unlike a write outside editing.
  EXPECT_TRUE(s.FieldByName("code").IsNull());
}

TEST_F(States, AppendPostAndEditFireEventsInPlatformOrder) {
  EventLog ev(s);
  s.Append();
  EXPECT_THAT(ev.Take(), ElementsAre("State:Insert", "L:State:Insert", "AfterInsert", "AfterScroll", "L:Scroll"));
  s.FieldByName("CODE").SetAsString("A");
  // Take also empties the log; this drops the notice of the write, so the next check sees the post
  // alone.
  ev.Take();
  s.Post();
  // The state changes before AfterPost, so a handler for it finds the set browsing. A new record
  // ends in a reset for listeners, while posting an edit reports one changed row.
  EXPECT_THAT(ev.Take(), ElementsAre("State:Browse", "L:State:Browse", "AfterPost", "L:Reset"));

  s.Edit();
  EXPECT_EQ(s.State(), DataSetState::Edit);
  s.FieldByName("VALUE").SetAsFloat(2);
  // The 0 is not the field's index, as VALUE is field 1: writes to either field are reported this
  // way for the first row.
  EXPECT_THAT(ev.Take(), ElementsAre("State:Edit", "L:State:Edit", "L:Changed 0"));
  s.Post();
  EXPECT_THAT(ev.Take(), ElementsAre("State:Browse", "L:State:Browse", "AfterPost", "L:Changed 0"));
}

TEST_F(States, AppendWhileInsertingPostsThePendingRecordFirst) {
  EventLog ev(s);
  s.Append();
  s.FieldByName("CODE").SetAsString("first");
  ev.log.clear();
  s.Append();
  // The first record is fully posted, AfterPost included, before the second insert begins.
  EXPECT_THAT(ev.Events(), ElementsAre("State:Browse", "AfterPost", "State:Insert", "AfterInsert", "AfterScroll"));
  s.FieldByName("CODE").SetAsString("second");
  s.First();  // moving posts too
  EXPECT_EQ(s.State(), DataSetState::Browse);
  EXPECT_THAT(Column(s, "CODE"), ElementsAre("first", "second"));
}

TEST_F(States, CancelDropsTheInsertedRecordAndReturnsTheCursor) {
  AddRow(s, {"A"});
  AddRow(s, {"B"});
  s.First();
  EventLog ev(s);
  // The cursor is on A, so the new record goes in front of it and Cancel has to bring the cursor
  // back.
  s.Insert();
  s.FieldByName("CODE").SetAsString("X");
  ev.log.clear();
  s.Cancel();
  // BeforeCancel comes ahead of the state change; the scroll event follows from the cursor's
  // return to A.
  EXPECT_THAT(ev.Events(), ElementsAre("BeforeCancel", "State:Browse", "AfterScroll"));
  EXPECT_THAT(Column(s, "CODE"), ElementsAre("A", "B"));
  EXPECT_EQ(Current(s, "CODE"), "A");
  EXPECT_EQ(s.RecNo(), 1);
}

TEST_F(States, CancelOfAnEditRestoresTheStoredValues) {
  AddRow(s, {"A", 1.0});
  s.Edit();
  s.FieldByName("CODE").SetAsString("changed");
  // A cleared field must be undone like a changed one, so both kinds of edit are pending at the
  // cancel.
  s.FieldByName("VALUE").Clear();
  EXPECT_EQ(Current(s, "CODE"), "changed");  // reads see the buffer while editing
  s.Cancel();
  EXPECT_EQ(Current(s, "CODE"), "A");
  EXPECT_EQ(s.FieldByName("VALUE").AsFloat(), 1.0);
}

TEST_F(States, OnlyAnEditedFieldIsWrittenBack) {
  AddRow(s, {"A", 1.0});
  s.Edit();
  s.FieldByName("VALUE").SetAsFloat(5);
  s.Post();
  // CODE was not touched during the edit, so the post must leave its stored value alone and not
  // blank it.
  EXPECT_EQ(Current(s, "CODE"), "A");
  EXPECT_EQ(s.FieldByName("VALUE").AsFloat(), 5.0);
}

TEST_F(States, MisuseIsADatabaseError) {
  EXPECT_THROW(s.Edit(), DatabaseError);  // empty set
  EXPECT_THROW(s.Delete(), DatabaseError);
  // Post needs a pending record, while Cancel further down accepts having none.
  EXPECT_THROW(s.Post(), DatabaseError);
  AddRow(s, {"A"});
  // Caught by hand, as the exact message is checked and not just the type.
  try {
    s.FieldByName("CODE").SetAsString("x");
    FAIL() << "write in browse state";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "Registro não está em modo de edição");
  }
  EXPECT_THROW(s.FieldByName("NOPE"), DatabaseError);
  EXPECT_THROW(s.AddField(Str("MORE", 1)), DatabaseError);  // active
  s.Cancel();                                               // nothing pending: no-op
  EXPECT_EQ(s.State(), DataSetState::Browse);

  // Close drops the rows and keeps the two field definitions, so CreateDataSet can open the set
  // again, empty, without naming the fields.
  s.Close();
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(s.FieldCount(), 2);
  EXPECT_THROW(s.Append(), DatabaseError);
  EXPECT_THROW(s.First(), DatabaseError);
  EXPECT_TRUE(s.FieldByName("CODE").IsNull());
  s.CreateDataSet();
  EXPECT_EQ(s.RecordCount(), 0);

  RecordSet bare;
  EXPECT_THROW(bare.CreateDataSet(), DatabaseError);
  // Names that differ in case alone collide, because lookups ignore case and could not tell them
  // apart.
  EXPECT_THROW(bare.SetFields({Str("A", 1), Str("a", 1)}), DatabaseError);
}

TEST_F(States, ListenersAreSilentWhileControlsAreDisabled) {
  EventLog ev(s);
  s.DisableControls();
  // The calls are counted: two disables need two enables before listeners hear anything.
  s.DisableControls();
  AddRow(s, {"A"});
  s.First();
  EXPECT_TRUE(ev.Heard().empty());
  // Disabling controls silences listeners but not the set's own events, which still fire in full.
  EXPECT_THAT(ev.Events(), ElementsAre("State:Insert", "AfterInsert", "AfterScroll", "State:Browse", "AfterPost",
                                       "AfterScroll"));
  ev.log.clear();
  s.EnableControls();
  EXPECT_TRUE(ev.log.empty());
  s.EnableControls();
  // One reset stands for all that was missed, and it comes from the enable that brings the count
  // to zero.
  EXPECT_THAT(ev.log, ElementsAre("L:Reset"));
  s.EnableControls();  // not below zero
  EXPECT_FALSE(s.ControlsDisabled());
  EXPECT_THAT(ev.log, ElementsAre("L:Reset"));
}

// A write to the row being inserted is heard by whoever listens at that moment: listeners
// may come, go or be silenced in the middle of a row.
TEST_F(States, WritesWhileInsertingAreHeardByTheListenersOfTheMoment) {
  s.Append();
  // The handles stay in use through the whole row, so a write has to look for listeners when it
  // happens and not when the handle was made.
  auto code = s.FieldByName("CODE"), value = s.FieldByName("VALUE");
  code.SetAsString("A");  // nobody listens
  {
    EventLog ev(s);
    code.SetAsString("B");
    value.SetAsFloat(1);
    EXPECT_THAT(ev.Take(), ElementsAre("L:Changed 0", "L:Changed 0"));
    s.DisableControls();
    value.SetAsFloat(2);
    EXPECT_TRUE(ev.Take().empty());
    s.EnableControls();
    value.SetAsFloat(3);
    // The write of 2 was silent and is covered by the reset; the write of 3 is reported on its own
    // again.
    EXPECT_THAT(ev.Take(), ElementsAre("L:Reset", "L:Changed 0"));
  }
  // The log is gone by now, so this write has no one to notify and must still reach the row.
  value.SetAsFloat(4);
  s.Post();
  EXPECT_EQ(s.FieldByName("CODE").AsString(), "B");
  EXPECT_EQ(s.FieldByName("VALUE").AsFloat(), 4);
}

TEST_F(States, AListenerMayRemoveItselfWhileBeingCalled) {
  struct Once : plat::DataSetListener {
    int resets = 0;
    void OnReset(RecordSet& rs) override {
      ++resets;
      // Runs while the set is going through its listeners, so the removal must not upset that
      // pass. Each of the two appended rows would cause a reset, but one is counted.
      rs.RemoveListener(this);
    }
  } once;
  s.AddListener(&once);
  AddRow(s, {"A"});
  AddRow(s, {"B"});
  EXPECT_EQ(once.resets, 1);
}

// A view may outlive the form whose set it follows: the set's end tells it to let go.
TEST(Listeners, ASetGoingAwayTellsTheListenersThatOutliveIt) {
  struct Follower : plat::DataSetListener {
    // Null means there is no set left to leave; the destructor relies on it.
    RecordSet* set = nullptr;
    void OnDestroyed(RecordSet& rs) override {
      EXPECT_EQ(&rs, set);
      set = nullptr;
    }
    ~Follower() override {
      // While the set still lives it must be told, or it would go on calling an object that is
      // gone.
      if (set) set->RemoveListener(this);
    }
  } first, second;
  {
    // Owned inside the block, so the set ends before the followers declared outside it, the
    // reverse of the usual order.
    auto owned = std::make_unique<RecordSet>("cdsRetorno");
    first.set = second.set = owned.get();
    owned->AddListener(&first);
    owned->AddListener(&second);
  }
  EXPECT_EQ(first.set, nullptr);
  EXPECT_EQ(second.set, nullptr);
}

TEST_F(States, EmptyDataSetDropsThePendingRecordAndEveryRow) {
  AddRow(s, {"A"});
  AddRow(s, {"B"});
  s.Append();
  // The pending record is thrown away and not posted first, as a move of the cursor would do. The
  // set stays open and takes new rows.
  s.EmptyDataSet();
  EXPECT_EQ(s.State(), DataSetState::Browse);
  EXPECT_EQ(s.TotalRowCount(), 0);
  EXPECT_TRUE(s.Eof());
  AddRow(s, {"C"});
  EXPECT_THAT(Column(s, "CODE"), ElementsAre("C"));
}

}  // namespace
