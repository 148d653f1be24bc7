// Columns keep no cells for the nulls after their last value: every way a value can arrive
// past the cells, or a row can move among them, must leave the other rows in their places.
#include <nlohmann/json.hpp>

#include "recordset_test_util.h"

namespace {

using rs_test::AddRow;
using rs_test::Column;
using rs_test::Num;
using rs_test::Open;
using rs_test::Str;

// Three rows with a key; the text and the number columns never written.
void Fill(plat::RecordSet& s) {
  // K is filled in each row, so its values show where the rows went while T and N are compared
  // against them.
  Open(s, {Str("K", 4), Str("T", 10), Num("N")});
  // A list shorter than the fields leaves the remaining ones unwritten, hence null.
  for (const char* k : {"a", "b", "c"}) AddRow(s, {std::string(k)});
}

TEST(NullColumns, FirstValueArrivesByEveryRoute) {
  const struct {
    const char* name;
    // Lambdas without captures convert to this plain pointer, so a case can work only on the set
    // passed to it.
    void (*act)(plat::RecordSet&);
    // Expected columns in row order. Numbers appear with six decimals, 1.5 as "1.500000", not as
    // AsString would write them.
    std::vector<std::string> keys, texts, numbers;
  } cases[] = {
      {"append",
       [](plat::RecordSet& s) { AddRow(s, {std::string("d"), std::string("x"), 1.5}); },
       {"a", "b", "c", "d"}, {"<null>", "<null>", "<null>", "x"}, {"<null>", "<null>", "<null>", "1.500000"}},
      {"insert in the middle",
       [](plat::RecordSet& s) {
         // Record numbers start at 1, so this is row b, and Insert puts the new row in front of
         // it.
         s.SetRecNo(2);
         s.Insert();
         s.FieldByName("K").SetAsString("i");
         s.FieldByName("T").SetAsString("x");
         s.Post();
       },
       {"a", "i", "b", "c"}, {"<null>", "x", "<null>", "<null>"}, {"<null>", "<null>", "<null>", "<null>"}},
      {"edit",
       [](plat::RecordSet& s) {
         // The value lands on the second row of a column without cells: row a must gain a null
         // before it, or the 2 would show up against a.
         s.SetRecNo(2);
         s.Edit();
         s.FieldByName("N").SetAsFloat(2);
         s.Post();
       },
       {"a", "b", "c"}, {"<null>", "<null>", "<null>"}, {"<null>", "2.000000", "<null>"}},
      {"cancelled insert, then delete",
       [](plat::RecordSet& s) {
         s.Insert();
         s.FieldByName("T").SetAsString("x");
         // The x was never posted, so it must leave neither a value in T nor an extra row behind
         // before the delete shifts the rest.
         s.Cancel();
         s.First();
         s.Delete();
       },
       {"b", "c"}, {"<null>", "<null>"}, {"<null>", "<null>"}},
  };
  for (const auto& c : cases) {
    // A new set per case, with all three columns compared, so that a shift in one column shows
    // against the others.
    plat::RecordSet s;
    Fill(s);
    c.act(s);
    EXPECT_EQ(Column(s, "K"), c.keys) << c.name;
    EXPECT_EQ(Column(s, "T"), c.texts) << c.name;
    EXPECT_EQ(Column(s, "N"), c.numbers) << c.name;
  }
}

// Values in the first row only: rows b and c are nulls past the cells of T and N.
void FillFirstOnly(plat::RecordSet& s) {
  // After this T and N hold a value in row a alone, while K has one in all three rows.
  Open(s, {Str("K", 4), Str("T", 10), Num("N")});
  AddRow(s, {std::string("a"), std::string("x"), 1.0});
  for (const char* k : {"b", "c"}) AddRow(s, {std::string(k)});
}

TEST(NullColumns, RowsPastTheLastValue) {
  const struct {
    const char* name;
    void (*act)(plat::RecordSet&);
    std::vector<std::string> keys, texts, numbers;
  } cases[] = {
      {"append a value", [](plat::RecordSet& s) { AddRow(s, {std::string("d"), std::string("y"), 2.0}); },
       {"a", "b", "c", "d"}, {"x", "<null>", "<null>", "y"}, {"1.000000", "<null>", "<null>", "2.000000"}},
      {"insert a null among the cells",
       [](plat::RecordSet& s) {
         s.First();
         // The new row goes in front of a, so the cells of T and N must move down although the row
         // brings no value for them. Otherwise x would appear against i.
         s.Insert();
         s.FieldByName("K").SetAsString("i");
         s.Post();
       },
       {"i", "a", "b", "c"}, {"<null>", "x", "<null>", "<null>"}, {"<null>", "1.000000", "<null>", "<null>"}},
      {"insert a value among the nulls",
       [](plat::RecordSet& s) {
         s.Last();
         // Inserted before c, at the third place, with y beyond the one cell of T: the null of b
         // has to be written out between x and y.
         s.Insert();
         s.FieldByName("K").SetAsString("i");
         s.FieldByName("T").SetAsString("y");
         s.Post();
       },
       {"a", "b", "i", "c"}, {"x", "<null>", "y", "<null>"}, {"1.000000", "<null>", "<null>", "<null>"}},
      {"edit the last row",
       [](plat::RecordSet& s) {
         s.Last();
         s.Edit();
         // Both columns get a value two places past their cells, and row b between must stay null
         // in both.
         s.FieldByName("T").SetAsString("y");
         s.FieldByName("N").SetAsFloat(3);
         s.Post();
       },
       {"a", "b", "c"}, {"x", "<null>", "y"}, {"1.000000", "<null>", "3.000000"}},
      {"clear a null, delete one, cancel an insert",
       [](plat::RecordSet& s) {
         s.SetRecNo(2);
         s.Edit();
         // Clearing a field with no cell of its own must change nothing. The delete then removes a
         // row past the cells, and x must stay with a.
         s.FieldByName("T").Clear();
         s.Post();
         s.Delete();
         s.Append();
         s.FieldByName("T").SetAsString("y");
         s.Cancel();
       },
       {"a", "c"}, {"x", "<null>"}, {"1.000000", "<null>"}},
      {"delete the row with the values, then append",
       [](plat::RecordSet& s) {
         s.First();
         // Removes the one row that had values. The y added next is third, so b and c must read as
         // null and the old x must not come back.
         s.Delete();
         AddRow(s, {std::string("d"), std::string("y")});
       },
       {"b", "c", "d"}, {"<null>", "<null>", "y"}, {"<null>", "<null>", "<null>"}},
  };
  for (const auto& c : cases) {
    plat::RecordSet s;
    FillFirstOnly(s);
    c.act(s);
    EXPECT_EQ(Column(s, "K"), c.keys) << c.name;
    EXPECT_EQ(Column(s, "T"), c.texts) << c.name;
    EXPECT_EQ(Column(s, "N"), c.numbers) << c.name;
  }
}

// A value now and then over many rows: the nulls between are written out as the cells
// grow block after block.
TEST(NullColumns, SparseValuesOverManyRows) {
  plat::RecordSet s;
  Open(s, {Str("T", 10), Num("N")});
  std::vector<std::string> texts, numbers;
  // Different steps for the two columns: T has values at 3, 10, 17 and so on, N at 5, 16, 27.
  // Their cells therefore end at different rows for most of the loop.
  for (int i = 0; i < 3000; ++i) {
    s.Append();
    if (i % 7 == 3) s.FieldByName("T").SetAsString("t" + std::to_string(i));
    if (i % 11 == 5) s.FieldByName("N").SetAsFloat(i);
    s.Post();
    texts.push_back(i % 7 == 3 ? "t" + std::to_string(i) : "<null>");
    // The conversion to double gives the six decimals that Column shows for numbers; an int would
    // give "5" instead of "5.000000".
    numbers.push_back(i % 11 == 5 ? std::to_string(static_cast<double>(i)) : "<null>");
  }
  EXPECT_EQ(Column(s, "T"), texts);
  EXPECT_EQ(Column(s, "N"), numbers);
  s.SetFilter("T IS NULL");
  s.SetFiltered(true);
  // T has values at 3, 10, up to 2999, which makes 429 and leaves 2571 nulls. The last row holds a
  // value, so these nulls all lie among the cells.
  EXPECT_EQ(s.RecordCount(), 3000 - 429);
}

TEST(NullColumns, EmptyColumnsFilterAndTravelInPackets) {
  plat::RecordSet s;
  Fill(s);
  // Here T and N have no value at all, and the filter must still find a null in each row.
  s.SetFilter("T IS NULL AND N IS NULL");
  s.SetFiltered(true);
  EXPECT_EQ(s.RecordCount(), 3);
  s.SetFiltered(false);

  const nlohmann::json packet = s.ToPacket();
  // A row travels as an array in field order, with its nulls spelled out and not left off the end.
  EXPECT_EQ(packet["rows"][2], nlohmann::json::parse(R"(["c", null, null])"));
  plat::RecordSet back;
  // The packet brings the field definitions along: the set was never opened, yet it can be edited
  // right after.
  back.LoadPacket(packet);
  back.Last();
  back.Edit();
  // The first value of T comes after the round trip and in the last row, so a and b must stay null
  // before it.
  back.FieldByName("T").SetAsString("late");
  back.Post();
  EXPECT_EQ(Column(back, "T"), (std::vector<std::string>{"<null>", "<null>", "late"}));
  EXPECT_EQ(Column(back, "K"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
