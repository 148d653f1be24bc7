// A value repeated row after row is stored once: edits, deletes and the compaction that
// edits trigger must leave every other row with its own value.
#include "recordset_test_util.h"

namespace {

using rs_test::AddRow;
using rs_test::Column;
using rs_test::Open;
using rs_test::Str;

TEST(SharedValues, EditsDeletesAndCompactionKeepEveryRowsValue) {
  plat::RecordSet s;
  Open(s, {Str("SITU", 200)});
  std::vector<std::string> want;
  for (int i = 0; i < 3000; ++i) {
    std::string v = i < 1000 ? "90" : i < 2000 ? "BD" : "90";  // runs, and a value coming back
    AddRow(s, {v});
    want.push_back(v);
  }
  plat::Field situ = s.FieldByName("SITU");
  // Long values written over and over make garbage enough to compact the texts many times.
  for (int round = 0; round < 20; ++round) {
    for (int i = round % 3; i < static_cast<int>(want.size()); i += 7) {
      s.SetRecNo(i + 1);
      s.Edit();
      want[static_cast<std::size_t>(i)] = round % 2 ? std::string(150, static_cast<char>('a' + round)) : "";
      situ.SetAsString(want[static_cast<std::size_t>(i)]);
      s.Post();
    }
  }
  for (int i : {2999, 1500, 1000, 999, 0}) {  // at the ends of runs and inside them
    s.SetRecNo(i + 1);
    s.Delete();
    want.erase(want.begin() + i);
  }
  for (auto& v : want)
    if (v.empty()) v = "<null>";
  EXPECT_EQ(Column(s, "SITU"), want);
}

}  // namespace

namespace {

// Short texts are compared and copied as words: a text one byte off the row before's, at
// any length and any position, is a value of its own.
TEST(SharedValues, ATextOneByteOffTheRowBeforesIsItsOwn) {
  plat::RecordSet s;
  Open(s, {Str("T", 0)});
  plat::Field t = s.FieldByName("T");
  std::vector<std::string> want;
  for (std::size_t n = 1; n <= 18; ++n) {
    std::string base;
    for (std::size_t i = 0; i < n; ++i) base += static_cast<char>('a' + i);
    for (std::size_t k = 0; k < n; ++k) {
      std::string off = base;
      off[k] = 'Z';
      for (const std::string& v : {base, off, off, base}) {
        s.Append();
        t.SetAsString(v);
        EXPECT_EQ(t.AsStringView(), v);
        s.Post();
        want.push_back(v);
      }
    }
  }
  EXPECT_EQ(Column(s, "T"), want);
}

// Rows that share the entry of the row before, through the other ways a row is written.
TEST(SharedValues, RowsSharingAnEntryKeepTheirValues) {
  struct Case {
    const char* name;
    void (*act)(plat::RecordSet&, plat::Field);
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"written twice while inserting",
       [](plat::RecordSet& s, plat::Field f) {
         s.Append();
         f.SetAsString("90");
         f.SetAsString("BD");
         s.Post();
       },
       {"90", "90", "BD"}},
      {"an insert cancelled after taking the entry",
       [](plat::RecordSet& s, plat::Field f) {
         s.Append();
         f.SetAsString("90");
         s.Cancel();
         AddRow(s, {"91"});
       },
       {"90", "90", "91"}},
      {"inserted between rows of the same value, then the first edited",
       [](plat::RecordSet& s, plat::Field f) {
         s.SetRecNo(2);
         s.Insert();
         f.SetAsString("90");
         s.Post();
         s.First();
         s.Edit();
         f.SetAsString("BD");
         s.Post();
       },
       {"BD", "90", "90"}},
      {"a null between, then the same value again",
       [](plat::RecordSet& s, plat::Field f) {
         s.Append();
         s.Post();
         s.Append();
         f.SetAsString("90");
         s.Post();
         s.SetRecNo(2);
         s.Delete();
       },
       {"90", "<null>", "90"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::RecordSet s;
    Open(s, {Str("SITU", 2), rs_test::Num("N")});
    AddRow(s, {"90", 1.0});
    AddRow(s, {"90", 2.0});
    c.act(s, s.FieldByName("SITU"));
    EXPECT_EQ(Column(s, "SITU"), c.want);
  }
}

}  // namespace
