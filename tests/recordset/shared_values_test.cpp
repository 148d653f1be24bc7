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
