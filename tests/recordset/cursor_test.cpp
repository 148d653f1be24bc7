// Cursor movement, Eof/Bof, where Insert and Append put rows, Delete.
#include "recordset_test_util.h"

using namespace rs_test;
using plat::DatabaseError;
using plat::RecordSet;
using ::testing::ElementsAre;

namespace {

class Cursor : public ::testing::Test {
 protected:
  void SetUp() override {
    Open(s, {Str("CODE", 10)});
    for (const char* c : {"A", "B", "C"}) AddRow(s, {c});
  }
  std::string Here() { return Current(s, "CODE"); }
  RecordSet s;
};

TEST_F(Cursor, WalksForwardAndBackWithEofAndBof) {
  s.First();
  EXPECT_TRUE(s.Bof());
  EXPECT_FALSE(s.Eof());
  std::vector<std::string> seen;
  // Eof turns true only when Next finds no further row, not on reaching the last one, so "C" is
  // still visited.
  while (!s.Eof()) {
    seen.push_back(Here());
    s.Next();
  }
  EXPECT_THAT(seen, ElementsAre("A", "B", "C"));
  EXPECT_EQ(Here(), "C");  // Next past the end stays on the last row
  EXPECT_EQ(s.RecNo(), 3);

  s.Last();
  // Last sets Eof at once, so a forward loop started after it would visit nothing.
  EXPECT_TRUE(s.Eof());
  s.Prior();
  EXPECT_EQ(Here(), "B");
  EXPECT_FALSE(s.Eof());
  s.Prior();
  s.Prior();
  EXPECT_TRUE(s.Bof());
  EXPECT_EQ(Here(), "A");
}

TEST_F(Cursor, SetRecNoPositionsAndClampsToTheEnds) {
  s.SetRecNo(2);
  EXPECT_EQ(Here(), "B");
  EXPECT_EQ(s.RecNo(), 2);
  s.SetRecNo(99);
  EXPECT_EQ(Here(), "C");
  s.SetRecNo(0);
  EXPECT_EQ(Here(), "A");
}

TEST_F(Cursor, EveryMoveFiresAfterScrollEvenWithoutMoving) {
  EventLog ev(s);
  s.Last();
  s.Next();  // at the end already
  s.SetRecNo(1);
  s.Prior();  // at the start already
  s.First();
  // Five moves, five events: the two that could not move count as well.
  EXPECT_EQ(ev.Events().size(), 5u);
}

TEST_F(Cursor, EmptySetHasEofAndNoRecord) {
  s.EmptyDataSet();
  s.First();
  EXPECT_TRUE(s.Eof());
  EXPECT_TRUE(s.Bof());
  s.Next();
  s.Last();
  EXPECT_TRUE(s.Eof());
  // With no record the number is 0, and reading a field gives null instead of an error.
  EXPECT_EQ(s.RecNo(), 0);
  EXPECT_TRUE(s.FieldByName("CODE").IsNull());
}

TEST_F(Cursor, InsertGoesBeforeTheCurrentRowAppendAtTheEnd) {
  struct {
    int recNo;  // where the cursor is; 0 for an empty set
    bool append;
    std::vector<std::string> after;
    int newRecNo;
  } const cases[] = {
      {2, false, {"A", "X", "B", "C"}, 2},
      {1, false, {"X", "A", "B", "C"}, 1},
      {3, false, {"A", "B", "X", "C"}, 3},
      {2, true, {"A", "B", "C", "X"}, 4},
      {0, false, {"X"}, 1},
      {0, true, {"X"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.recNo) + (c.append ? " append" : " insert"));
    RecordSet t;
    Open(t, {Str("CODE", 10)});
    if (c.recNo > 0) {
      for (const char* v : {"A", "B", "C"}) AddRow(t, {v});
      t.SetRecNo(c.recNo);
    }
    if (c.append) t.Append();
    else t.Insert();
    // The new row has its number before Post. Inserting at 3 gives it number 3 and pushes C to 4.
    EXPECT_EQ(t.RecNo(), c.newRecNo);
    EXPECT_FALSE(t.Eof());
    t.FieldByName("CODE").SetAsString("X");
    t.Post();
    EXPECT_EQ(Column(t, "CODE"), c.after);
    EXPECT_EQ(Current(t, "CODE"), "X");
    EXPECT_EQ(t.RecNo(), c.newRecNo);
  }
}

TEST_F(Cursor, DeleteMovesToTheNextRowOrBackFromTheEnd) {
  s.SetRecNo(2);
  s.Delete();
  EXPECT_EQ(Here(), "C");
  EXPECT_FALSE(s.Eof());
  // C was the last row, so the cursor falls back to A and Eof becomes true, which lets delete
  // loops end.
  s.Delete();
  EXPECT_EQ(Here(), "A");
  EXPECT_TRUE(s.Eof());  // the last row went
  s.Delete();
  EXPECT_EQ(s.RecordCount(), 0);
  EXPECT_TRUE(s.Eof());
  EXPECT_THROW(s.Delete(), DatabaseError);
}

TEST_F(Cursor, DeleteWhileInsertingCancelsTheInsert) {
  s.SetRecNo(2);
  s.Insert();
  // Only the pending row is dropped; the stored row B, where the insert began, is kept and becomes
  // current again.
  s.Delete();
  EXPECT_THAT(Column(s, "CODE"), ElementsAre("A", "B", "C"));
  EXPECT_EQ(Here(), "B");
}

TEST_F(Cursor, DeleteLoopRemovesExactlyTheChosenRows) {
  for (const char* c : {"B", "D", "B", "B"}) AddRow(s, {c});
  s.First();
  while (!s.Eof()) {
    // Delete already brings the next row under the cursor, so calling Next as well would skip one.
    // At the end, deleting the last B falls back to D with Eof set, and the loop stops without
    // testing D twice.
    if (Here() == "B") s.Delete();
    else s.Next();
  }
  EXPECT_THAT(Column(s, "CODE"), ElementsAre("A", "C", "D"));
}

TEST_F(Cursor, CellReadsLeaveTheCursorAlone) {
  s.SetRecNo(3);
  EXPECT_EQ(std::get<std::string>(s.CellValue(0, 0)), "A");
  EXPECT_FALSE(s.CellIsNull(1, 0));
  EXPECT_EQ(s.CellDisplayText(1, 0), "B");
  EXPECT_EQ(Here(), "C");
  // Cell rows and columns count from 0 while RecNo counts from 1, so row 3 is one past the end
  // here.
  EXPECT_THROW(s.CellValue(3, 0), DatabaseError);
  EXPECT_THROW(s.CellValue(-1, 0), DatabaseError);
  EXPECT_THROW(s.CellValue(0, 1), DatabaseError);
}

}  // namespace
