// The shared line walk and every built reader against whatever bytes a file may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "layouts/catalogue/catalogue.h"
#include "layouts/core/frame.h"
#include "layouts/procedures.h"
#include "test_site.h"

using testing_site::TestSite;
using Problem = TestSite::Problem;

TEST(Frame, AFailureInALineStopsTheWalkWithItsNumberAndKeepsTheRowsBefore) {
  TestSite site;
  site.WriteFile({"0", "1", "1", "1"});
  layouts::FrameRules rules;
  try {
    layouts::WalkLines(site, rules, [&](const layouts::Line& line) {
      site.core.MarkPayable(line.number);
      if (line.number == 3) throw std::runtime_error("falha do teste");
    });
    FAIL() << "the failure did not leave the walk";
  } catch (const layouts::ReaderError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_STREQ(e.what(), "falha do teste");
  }
  layouts::PostPending(site.core.cdsRetorno);
  EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), 3);  // lines 1 and 2, and the row of line 3
  EXPECT_EQ(layouts::ReadFailureText(site.core.msgPadrao, layouts::ReaderError(3, "x")).substr(0, 40),
            "A leitura do arquivo parou na linha 3: x");
}

TEST(Frame, RecordTypesAreComparedAsBytes) {
  // A NUL type once matched the end of the C string of valid types.
  TestSite site;
  site.WriteFile({"0", std::string("\0abc", 4), std::string("1\0", 2)});
  layouts::FrameRules rules;
  layouts::WalkLines(site, rules, [](const layouts::Line&) {});
  EXPECT_EQ(site.Problems(), (std::vector<Problem>{{"0000000002", "Identificação do registro não é válida", "S"}}));
  EXPECT_FALSE(site.confirmaEnabled);
}

TEST(Frame, TheCnab240LineCheckReadsTheTypeAtPosition8) {
  TestSite site;
  site.WriteFile({"00000000", "1234567", "0000000 9", "000000029", ""});
  layouts::FrameRules rules{.recordTypePosition = 8, .validTypes = "01359", .blankTypeIsInvalid = true,
                            .endOfLine = layouts::EndOfLine::PostOrCancel};
  int handled = 0;
  layouts::WalkLines(site, rules, [&](const layouts::Line&) { ++handled; });
  const std::string invalid = "Identificação do registro não é válida";
  EXPECT_EQ(site.Problems(), (std::vector<Problem>{{"0000000002", invalid, "S"},
                                                   {"0000000002", invalid, "S"},
                                                   {"0000000003", invalid, "S"},
                                                   {"0000000003", invalid, "S"},
                                                   {"0000000004", invalid, "S"},
                                                   {"0000000005", "Linha em branco", "S"}}));
  EXPECT_EQ(handled, 4);
  EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), 0);  // every row empty: all cancelled
}

TEST(Readers, NoByteInAnyPositionMakesABuiltReaderRaise) {
  // Every byte value over a whole line, then a Latin-1 byte in each position of a line.
  std::vector<std::string> lines;
  for (int b = 0; b < 256; ++b) {
    std::string line(500, static_cast<char>(b));
    line[0] = b % 2 ? '1' : static_cast<char>(b);
    if (b == '\r' || b == '\n') continue;
    lines.push_back(line);
  }
  for (int pos = 0; pos < 500; ++pos) {
    std::string line(500, '0');
    line[0] = '1';
    line[pos] = '\xC7';
    lines.push_back(line);
  }
  for (const layouts::CatalogueEntry& entry : layouts::Catalogue()) {
    layouts::ReaderProcedure read = layouts::ProcedureOf(entry.procedure);
    if (!read) continue;
    TestSite site;
    site.WriteFile(lines);
    EXPECT_NO_THROW(read(site)) << entry.procedure;
    layouts::PostPending(site.core.cdsRetorno);
    // One row per line, read to the end; readers that cancel empty rows keep fewer: Banestes
    // only the rows its details filled, the CNAB 240 readers under the post-or-cancel rule.
    int expected = static_cast<int>(lines.size());
    if (entry.procedure == "Retorno_Banestes")
      expected = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '1'; }));
    if (entry.frame == layouts::Frame::Cnab240)
      EXPECT_LE(site.core.cdsRetorno.TotalRowCount(), expected) << entry.procedure;
    else
      EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), expected) << entry.procedure;
  }
}
