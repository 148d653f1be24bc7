// Detection on files written through the readers' own layout tables: which reader a file's
// record structure names when several could, and what is told when none does. The
// repository's fixtures are walked through the real command line (cli_detect_every_fixture).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "layouts/cnab240/cnab240_layout.h"
#include "layouts/detect/detect.h"
#include "layouts/detect/detect_text.h"
#include "layouts/fixed/safra_boston_layout.h"
#include "tools/bradesco_writer.h"
#include "tools/record_writer.h"

namespace fs = std::filesystem;
using namespace layouts::detect;

namespace {

namespace c240 = layouts::cnab240::layout;
namespace safra = layouts::fixed::safra_boston;

std::string Trimmed(std::string s) {
  // For a string of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole string is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Kind "2" makes a return file and "1" a remittance, which detection reports with a verdict of its
// own.
std::string SafraHeader(const std::string& kind) {
  return tools::RecordWriter(safra::kHeader, safra::kWidth).Set("TIPO", "0").Set("TPARQUIVO", kind).Set("CDBANCO", "422");
}
std::string SafraDetail() {
  return tools::RecordWriter(safra::kDetailKeys, safra::kWidth).Set("TIPO", "1").Set("FILIAL", "0001");
}
std::string ItauHeader() {
  return tools::RecordWriter(c240::kFileHeader, c240::kWidth)
      .Set("BANCO", "341").Set("LOTE", "0000").Set("TIPO", "0").Set("TPARQUIVO", "2").Set("VERSAO", "080");
}
std::string ItauBatch() {
  return tools::RecordWriter(c240::kBatchHeader, c240::kWidth)
      .Set("BANCO", "341").Set("TIPO", "1").Set("SERVICO", "20").Set("VERSAO", "040");
}

class FileDetection : public ::testing::Test {
 protected:
  // A random name for each test object keeps tests that run at the same time out of each other's
  // files.
  fs::path dir = fs::temp_directory_path() / ("cnab-detect-" + std::to_string(std::random_device{}()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  Detection Of(const std::vector<std::string>& lines) {
    const fs::path file = dir / "arquivo.txt";
    // Opened as binary so that the \r\n below is written as it stands on any platform.
    std::ofstream out(file, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    // Closed before detection, so that the buffered lines are in the file when it is opened again.
    out.close();
    return layouts::detect::Detect(file);
  }
  // Keeps the order of d.named, and the tests compare that order too.
  static std::vector<std::string> Named(const Detection& d) {
    std::vector<std::string> out;
    for (const ReaderResult* r : d.named) out.emplace_back(r->reader->procedure);
    return out;
  }
};

TEST_F(FileDetection, TheReaderTheFileNamesWinsOverOneThatOnlyFailsToBeRuledOut) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Verdict verdict;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases{
      // Pag-For's header names no bank: a short Safra file would pass its tests too.
      {"Safra with trailing blanks cut", {Trimmed(SafraHeader("2")), Trimmed(SafraDetail())}, Verdict::Return,
       {"Retorno_Safra"}},
      {"Pag-For by its 500 positions", {tools::BradescoHeader("20241225", '3'), tools::BradescoTrailer(2)},
       Verdict::Return, {"Retorno_Bradesco"}},
      // 400 full positions are Safra's width, not a Pag-For cut short.
      {"400 positions of a bank no 400 reader reads",
       {tools::RecordWriter(safra::kHeader, safra::kWidth).Set("TIPO", "0").Set("TPARQUIVO", "2").Set("CDBANCO", "237")},
       Verdict::NoReader, {}},
      {"the bank's two readers, the company's settings choose", {ItauHeader(), ItauBatch()}, Verdict::Return,
       {"Retorno_Itau", "Retorno_Itau_Risco"}},
      // As the readers do, a header after a stray line and a stray type are accepted.
      {"header on line 2", {"2 uma linha solta", ItauHeader(), ItauBatch(), ItauBatch()}, Verdict::Return,
       {"Retorno_Itau", "Retorno_Itau_Risco"}},
      {"most records of no CNAB 240 type", {ItauHeader(), "linha 2", "linha 3", "linha 4"}, Verdict::NoReader, {}},
      {"the company's remittance", {SafraHeader("1"), SafraDetail()}, Verdict::Remittance, {"Retorno_Safra"}},
      {"only blank lines", {"", "   "}, Verdict::Empty, {}},
  };
  for (const Case& c : cases) {
    const Detection d = Of(c.lines);
    EXPECT_EQ(d.verdict, c.verdict) << c.what << ": " << VerdictText(d);
    EXPECT_EQ(Named(d), c.named) << c.what << ": " << VerdictText(d);
  }
}

TEST_F(FileDetection, NoReaderTellsTheTestThatFailedForTheNearestReaders) {
  std::string header = ItauHeader();
  // Changes positions 1 to 3 of the file header only; the batch header still says 341, and that
  // does not save the file.
  header.replace(0, 3, "999");
  const Detection d = Of({header, ItauBatch()});
  ASSERT_EQ(d.verdict, Verdict::NoReader);
  for (const ReaderResult* r : d.Nearest()) {
    EXPECT_EQ(r->reader->frame, layouts::Frame::Cnab240);
    // The list of a refused reader ends with the test it failed, so back() gives the reason and
    // found the text met there.
    EXPECT_EQ(r->tests.back().test, layouts::detect::Test::BankCode);
    EXPECT_EQ(r->tests.back().found, "999");
  }
  // One line for the thirteen readers that refuse the same bank code.
  const std::string text = VerdictText(d);
  // The comma and blank after the name show that it stands in a list with other readers, not on a
  // line of its own.
  EXPECT_NE(text.find("Retorno_Itau, "), std::string::npos) << text;
  EXPECT_NE(text.find("\"999\""), std::string::npos) << text;
}

TEST_F(FileDetection, HeaderFactsAreReadWhereTheFrameKeepsThem) {
  const Detection d = Of({ItauHeader(), ItauBatch()});
  // The first three facts come from the file header, the next two from the batch header. The
  // versions differ, 080 and 040, so a mix-up of the two records would show.
  EXPECT_EQ(d.facts.bankAt1To3, "341");
  EXPECT_EQ(d.facts.fileType143, "2");
  EXPECT_EQ(d.facts.layoutVersion, "080");
  EXPECT_EQ(d.facts.serviceType, "20");
  EXPECT_EQ(d.facts.batchLayoutVersion, "040");
  EXPECT_EQ(NamedBankCodes(d), std::vector<std::string>{"341"});
}

}  // namespace
