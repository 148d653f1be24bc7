// Locate over the visible rows.
#include "platform/datetime.h"
#include "recordset_test_util.h"

using namespace rs_test;
using plat::DatabaseError;
using plat::RecordSet;
using plat::Value;

namespace {

// Checks how Locate searches, compares and moves the cursor, using five rows chosen for accents,
// case, nulls and number formats. A table of searches runs from one fixed starting row, and the
// remaining tests cover hidden rows, wrong arguments and a record still being inserted.
class Locate : public ::testing::Test {
 protected:
  void SetUp() override {
    Open(s, {Str("ID", 2), Str("NAME", 20), Num("V"), Dt("D")});
    AddRow(s, {"1", "João", 1.5, *plat::TryEncodeDate(2024, 3, 5)});
    AddRow(s, {"2", "ÁGUA Öl", 2.0});
    AddRow(s, {"3", "joão", 1.5});
    AddRow(s, {"4"});
    AddRow(s, {"5", "Zoë × 2"});
  }
  RecordSet s;
};

// Fields and values pair up by position, and a row must match every pair.
struct Case {
  std::vector<std::string> fields;
  std::vector<Value> values;
  bool caseInsensitive;
  const char* found;  // ID, or nullptr when nothing matches
};

TEST_F(Locate, FindsTheFirstVisibleMatch) {
  // Values are compared in the field's own kind: "1,5" finds the number 1.5, and 4.0 finds the
  // text "4". An empty string searches for null, which is row 4.
  const Case cases[] = {
      {{"NAME"}, {std::string("joão")}, false, "3"},
      {{"NAME"}, {std::string("JOÃO")}, true, "1"},
      {{"NAME"}, {std::string("JOÃO")}, false, nullptr},
      {{"NAME"}, {std::string("água öl")}, true, "2"},
      {{"NAME"}, {std::string("ZOË × 2")}, true, "5"},
      {{"NAME"}, {std::string("Zoë ÷ 2")}, true, nullptr},  // × and ÷ are not a letter pair
      {{"NAME"}, {std::string("joao")}, true, nullptr},
      {{"NAME"}, {std::string("jOã")}, true, nullptr},
      {{"name", "v"}, {std::string("JOÃO"), 1.5}, true, "1"},
      {{"V"}, {2.0}, false, "2"},
      {{"V", "ID"}, {1.5, std::string("3")}, false, "3"},
      {{"V"}, {std::string("1,5")}, false, "1"},
      {{"V"}, {std::string("abc")}, false, nullptr},
      {{"D"}, {std::string("05/03/2024")}, false, "1"},
      {{"NAME"}, {Value{}}, false, "4"},
      {{"NAME"}, {std::string()}, false, "4"},
      {{"ID"}, {4.0}, false, "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields[0] + (c.caseInsensitive ? " folded" : ""));
    // Every case starts on row 4, so a miss can be told from a hit elsewhere. A hit on row 4
    // itself still fires one event.
    s.SetRecNo(4);
    EventLog ev(s);
    bool found = s.Locate(c.fields, c.values, c.caseInsensitive);
    EXPECT_EQ(found, c.found != nullptr);
    EXPECT_EQ(Current(s, "ID"), c.found ? c.found : "4");  // a miss keeps the cursor
    EXPECT_EQ(ev.Events().size(), found ? 1u : 0u);
  }
}

TEST_F(Locate, HiddenRowsAreNotFound) {
  s.SetFilter("ID <> '1'");
  s.SetFiltered(true);
  EXPECT_TRUE(s.Locate({"NAME"}, {std::string("JOÃO")}, true));
  EXPECT_EQ(Current(s, "ID"), "3");
  // Row 1 would match first but is hidden, so 3 is the second visible row.
  EXPECT_EQ(s.RecNo(), 2);
}

TEST_F(Locate, MisuseIsADatabaseError) {
  EXPECT_THROW(s.Locate({"NOPE"}, {1.0}), DatabaseError);
  EXPECT_THROW(s.Locate({"ID", "V"}, {1.0}), DatabaseError);
}

TEST_F(Locate, PostsThePendingRecordFirst) {
  s.Append();
  s.FieldByName("ID").SetAsString("9");
  EXPECT_TRUE(s.Locate({"ID"}, {std::string("9")}));
  EXPECT_EQ(s.State(), plat::DataSetState::Browse);
  // The appended row is stored before the search, so it is found as the sixth row.
  EXPECT_EQ(s.RecNo(), 6);
}

}  // namespace
