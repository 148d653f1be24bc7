// Columns that hold only nulls keep no cells until their first value: every way a first
// value can arrive must leave the other rows null and in their places.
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
  Open(s, {Str("K", 4), Str("T", 10), Num("N")});
  for (const char* k : {"a", "b", "c"}) AddRow(s, {std::string(k)});
}

TEST(NullColumns, FirstValueArrivesByEveryRoute) {
  const struct {
    const char* name;
    void (*act)(plat::RecordSet&);
    std::vector<std::string> keys, texts, numbers;
  } cases[] = {
      {"append",
       [](plat::RecordSet& s) { AddRow(s, {std::string("d"), std::string("x"), 1.5}); },
       {"a", "b", "c", "d"}, {"<null>", "<null>", "<null>", "x"}, {"<null>", "<null>", "<null>", "1.500000"}},
      {"insert in the middle",
       [](plat::RecordSet& s) {
         s.SetRecNo(2);
         s.Insert();
         s.FieldByName("K").SetAsString("i");
         s.FieldByName("T").SetAsString("x");
         s.Post();
       },
       {"a", "i", "b", "c"}, {"<null>", "x", "<null>", "<null>"}, {"<null>", "<null>", "<null>", "<null>"}},
      {"edit",
       [](plat::RecordSet& s) {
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
         s.Cancel();
         s.First();
         s.Delete();
       },
       {"b", "c"}, {"<null>", "<null>"}, {"<null>", "<null>"}},
  };
  for (const auto& c : cases) {
    plat::RecordSet s;
    Fill(s);
    c.act(s);
    EXPECT_EQ(Column(s, "K"), c.keys) << c.name;
    EXPECT_EQ(Column(s, "T"), c.texts) << c.name;
    EXPECT_EQ(Column(s, "N"), c.numbers) << c.name;
  }
}

TEST(NullColumns, EmptyColumnsFilterAndTravelInPackets) {
  plat::RecordSet s;
  Fill(s);
  s.SetFilter("T IS NULL AND N IS NULL");
  s.SetFiltered(true);
  EXPECT_EQ(s.RecordCount(), 3);
  s.SetFiltered(false);

  const nlohmann::json packet = s.ToPacket();
  EXPECT_EQ(packet["rows"][2], nlohmann::json::parse(R"(["c", null, null])"));
  plat::RecordSet back;
  back.LoadPacket(packet);
  back.Last();
  back.Edit();
  back.FieldByName("T").SetAsString("late");
  back.Post();
  EXPECT_EQ(Column(back, "T"), (std::vector<std::string>{"<null>", "<null>", "late"}));
  EXPECT_EQ(Column(back, "K"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
