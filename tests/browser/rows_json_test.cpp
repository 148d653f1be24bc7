// The rows of a read as JSON: each cell as the set holds it, whatever the row before wrote
// (a repeated cell is copied from the last one) and however long its text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/output.h"
#include "platform/datetime.h"
#include "tests/recordset/recordset_test_util.h"

namespace {

using rs_test::AddRow;
using rs_test::Dt;
using rs_test::Num;
using rs_test::Open;
using rs_test::Str;

std::string RowsJson(plat::RecordSet& s) {
  std::ostringstream out;
  cli::WriteRowsJson(out, s);
  return out.str();
}

TEST(RowsJson, ColumnsOfNullsAndRepeatedCellsKeepTheirPlaces) {
  plat::RecordSet s;
  Open(s, {Str("A", 10), Str("K", 10), Num("V"), Dt("D"), Str("Z", 10)});
  AddRow(s, {std::monostate{}, std::string("x\"1"), 12.0, 45651.0});
  AddRow(s, {std::monostate{}, std::string("x\"1"), 12.0, 45651.0});
  AddRow(s, {std::monostate{}, std::string("y"), std::monostate{}, 45652.0});
  EXPECT_EQ(RowsJson(s),
            "[\n{\"A\":null,\"K\":\"x\\\"1\",\"V\":12.0,\"D\":\"2024-12-25\",\"Z\":null},"
            "\n{\"A\":null,\"K\":\"x\\\"1\",\"V\":12.0,\"D\":\"2024-12-25\",\"Z\":null},"
            "\n{\"A\":null,\"K\":\"y\",\"V\":null,\"D\":\"2024-12-26\",\"Z\":null}\n]");
  plat::RecordSet empty;
  Open(empty, {Str("A", 10)});
  EXPECT_EQ(RowsJson(empty), "[]");
}

TEST(RowsJson, EveryCellReadsBackWhateverTheRowBeforeWrote) {
  // Texts of every length around the row's room, with escapes; runs of the same cell, a
  // value coming back after another and after a null; one text past the writer's block.
  const std::string huge(3 << 20, 'h');
  const std::vector<std::string> texts = {"BOLETO",  "BOLETO", "",  "BOLETO", std::string(31, 'a'),
                                          std::string(33, 'b'), "linha\nnova \"q\" \\ ação",
                                          std::string(200, '\x01'), huge, "BOLETO"};
  plat::RecordSet s;
  Open(s, {Str("T", 4 << 20), Num("V"), Dt("D"), Str("C", 10)});
  for (std::size_t i = 0; i < 60; ++i) {
    const std::string& t = texts[i % texts.size()];
    const double v = i % 7 < 3 ? 100.01 : static_cast<double>(i) * 0.5;
    AddRow(s, {i % 13 == 6 ? plat::Value{} : plat::Value{t}, i % 11 == 4 ? plat::Value{} : plat::Value{v},
               45651 + static_cast<double>(i / 5), std::string(i % 2 ? "00" : "90")});
  }
  // The cells as the set gives them back one by one.
  nlohmann::json expected = nlohmann::json::array();
  for (int r = 0; r < s.RecordCount(); ++r) {
    nlohmann::json row = nlohmann::json::object();
    for (int c = 0; c < s.FieldCount(); ++c) {
      const plat::Value v = s.CellValue(r, c);
      auto& cell = row[s.Fields()[static_cast<std::size_t>(c)].name];
      if (const auto* text = std::get_if<std::string>(&v)) cell = *text;
      if (const auto* d = std::get_if<double>(&v)) cell = c == 2 ? nlohmann::json(plat::ToIsoDate(*d)) : nlohmann::json(*d);
    }
    expected.push_back(row);
  }
  const auto got = nlohmann::json::parse(RowsJson(s));
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "row " << i;
}

}  // namespace
