/*
 * Runs the Bradesco reader on small files and checks the rows, problems and screen state it leaves
 * in the test site. Header and Detail lay out the lines from a few changeable fields, WriteFile
 * stores them, Retorno_Bradesco reads them, and Payables reduces the resulting set to the
 * payments. A header's processing type acts on the details after it, so the order of lines decides
 * the expected situation.
 */
#include <gtest/gtest.h>

#include "layouts/fixed/bradesco.h"
#include "platform/line_reader.h"
#include "test_site.h"
#include "tools/fixed_line.h"

using testing_site::TestSite;
using Problem = TestSite::Problem;

namespace {

// The date at 79 comes back as site.dataArq; the processing type at 106 decides the situation of
// an unrejected detail.
std::string Header(const std::string& processing, const std::string& date = "20241225") {
  return tools::FixedLine(500).Put(1, "0").Put(79, date).Put(106, processing).Put(495, "000001");
}

// The defaults describe an accepted payment, and a test changes just the fields it is about. The
// keys are written twice with different values, so the result shows which positions were read.
struct Detail {
  // Ten characters, room for five codes of two, so they end at 288 just before the movement at
  // 289.
  std::string occurrences = "BD        ";
  std::string movement = "0";
  std::string branch = "0001", document = "0000004711";
  bool shortLine = false;  // ends before the preferred key positions
  std::string altBranch = "0009", altDocument = "0000009999";

  std::string str() const {
    // Even 300 characters hold the fields up to the movement at 289; only the keys at 416 and 420
    // have no room.
    tools::FixedLine l(shortLine ? 300 : 500);
    l.Put(1, "1").Put(120, altBranch).Put(124, altDocument).Put(142, "000123456").Put(166, "20241220");
    // Amounts are in cents: 12345 is read as 123.45 paid, 150 as a discount of 1.50 and 275 as an
    // addition of 2.75.
    l.Num(205, 15, 12345).Num(220, 15, 150).Num(235, 15, 275).Put(266, "20241225");
    l.Put(279, occurrences).Put(289, movement);
    if (!shortLine) l.Put(416, branch).Put(420, document);
    return l;
  }
};

const std::string kTrailer = tools::FixedLine(500).Put(1, "9");

struct Row {
  std::string situacao, ocorrencia, filial, documento;
  // Lets whole lists of rows be compared with one EXPECT_EQ.
  bool operator==(const Row&) const = default;
};

std::vector<Row> Payables(TestSite& site) {
  std::vector<Row> out;
  auto& r = site.core.cdsRetorno;
  for (r.First(); !r.Eof(); r.Next()) {
    // Headers, trailers, blank lines and lines of no known type also have a row in the set, but
    // leave BOLETO null.
    if (r.FieldByName("BOLETO").IsNull()) continue;
    out.push_back({r.FieldByName("IDSITUCNABP").AsString(), r.FieldByName("OCORRENCIA").AsString(),
                   r.FieldByName("CDFILIAL").AsString(), r.FieldByName("NRLANBOLPAG").AsString()});
  }
  return out;
}

}  // namespace

TEST(Bradesco, ReadsHeaderAndDetailsIntoTheWorkingSet) {
  TestSite site;
  Detail rejected;
  rejected.occurrences = "BDAB      ";
  std::vector<std::string> lines = {Header("3"), Detail().str(), rejected.str(), kTrailer};
  site.WriteFile(lines);
  Cli_pag00204::Retorno_Bradesco(site);

  auto& r = site.core.cdsRetorno;
  EXPECT_EQ(r.TotalRowCount(), 4);  // one row per line, headers and trailers included
  EXPECT_EQ(site.dataArq, "20241225");
  EXPECT_TRUE(site.confirmaEnabled);
  EXPECT_TRUE(site.Problems().empty());
  EXPECT_EQ(site.status, "");
  // The gauge advances by the 500 characters of a line and two more for its line end.
  EXPECT_EQ(site.gauge, 4 * 502);
  EXPECT_EQ(Payables(site), (std::vector<Row>{{"90", "BD", "0001", "0000004711"}, {"01", "BDAB", "0001", "0000004711"}}));

  // Row 2 is the first detail, and its CDLINHA is the line number padded to ten digits.
  r.SetRecNo(2);
  EXPECT_EQ(r.FieldByName("CDLINHA").AsString(), "0000000002");
  EXPECT_EQ(r.FieldByName("NOSSONUMERO").AsString(), "000123456");
  EXPECT_EQ(r.FieldByName("DTVENCIMENTO").AsDateTime(), *plat::TryEncodeDate(2024, 12, 20));
  EXPECT_EQ(r.FieldByName("DTPAGAMENTO").AsDateTime(), *plat::TryEncodeDate(2024, 12, 25));
  EXPECT_EQ(r.FieldByName("VRPAGO").AsFloat(), 123.45);
  EXPECT_EQ(r.FieldByName("VRDESCONTO").AsFloat(), 1.50);
  EXPECT_EQ(r.FieldByName("VRACRESCIMO").AsFloat(), 2.75);
  EXPECT_EQ(r.FieldByName("IDMOVIMENTO").AsString(), "0");
  EXPECT_EQ(r.FieldByName("PSOCORR").AsString(), "2");
  EXPECT_TRUE(r.FieldByName("CDCONTA").IsNull());
  r.SetRecNo(1);
  for (int f = 0; f < r.FieldCount(); ++f) EXPECT_TRUE(r.FieldAt(f).IsNull()) << r.Fields()[f].name;
}

TEST(Bradesco, SituationFollowsMovementOccurrencesAndProcessingType) {
  struct Case { std::string processing, occurrences, movement; Row expected; };
  // Types 3 and 2 give an unrejected detail 90 and 20, types 1 and 4 give 00, and a rejecting code
  // such as XX turns it into 01. Outer blanks are cut and inner ones kept, so "  JB  GV  " becomes
  // "JB  GV".
  const std::vector<Case> cases = {
      {"3", "BD        ", "0", {"90", "BD", "0001", "0000004711"}},
      {"3", "BDXX      ", "0", {"01", "BDXX", "0001", "0000004711"}},
      {"3", "  JB  GV  ", "0", {"90", "JB  GV", "0001", "0000004711"}},
      {"2", "BD        ", "0", {"20", "BD", "0001", "0000004711"}},
      {"1", "BD        ", "0", {"00", "BD", "0001", "0000004711"}},
      {"4", "BD        ", "0", {"00", "BD", "0001", "0000004711"}},
      {"3", "AB        ", "9", {"00", "", "0001", "0000004711"}},  // movement 9: no occurrence kept
      {"3", "          ", "0", {"90", "", "0001", "0000004711"}},  // blank counts as nothing rejected
  };
  for (const auto& c : cases) {
    TestSite site;
    Detail d;
    d.occurrences = c.occurrences;
    d.movement = c.movement;
    site.WriteFile({Header(c.processing), d.str()});
    Cli_pag00204::Retorno_Bradesco(site);
    EXPECT_EQ(Payables(site), std::vector<Row>{c.expected}) << c.processing << "/" << c.occurrences << "/" << c.movement;
  }
}

TEST(Bradesco, ProblemsOfTheFileAreRecordedByLineAndTheWalkGoesOn) {
  TestSite site;
  Detail blankOcc;
  blankOcc.occurrences = "          ";
  site.WriteFile({Detail().str(), "2XYZ", "", blankOcc.str(), Header("4"), Detail().str(), Header(" ")});
  Cli_pag00204::Retorno_Bradesco(site);

  EXPECT_FALSE(site.confirmaEnabled);
  EXPECT_EQ(site.Problems(), (std::vector<Problem>{
                                 {"0000000001", "Erro de identificação do registro header", "S"},
                                 {"0000000002", "Identificação do registro não é válida", "S"},
                                 {"0000000003", "Linha em branco", "S"},
                                 {"0000000004", "Código de ocorrência do retorno não foi informado", "N"},
                                 {"0000000005", "Tipo de processamento foi informado incorretamente", "S"},
                                 {"0000000007", "Tipo de processamento não foi informado", "S"},
                             }));
  // The detail on line 1 is read without a processing type: nothing rejected gives "00".
  EXPECT_EQ(Payables(site), (std::vector<Row>{{"00", "BD", "0001", "0000004711"},
                                              {"00", "", "0001", "0000004711"},
                                              {"00", "BD", "0001", "0000004711"}}));
  // The blank line moves no gauge: six lines of the seven advance it.
  EXPECT_EQ(site.gauge, 502 * 5 + 4 + 2);
}

TEST(Bradesco, BlankLastLineLeavesItsRowPendingForTheDialog) {
  TestSite site;
  site.WriteFile({Header("3"), ""});
  Cli_pag00204::Retorno_Bradesco(site);
  EXPECT_EQ(site.core.cdsRetorno.State(), plat::DataSetState::Insert);
  // The reader leaves this row in insert state, so the caller must post it before relying on the
  // count.
  site.core.cdsRetorno.Post();
  EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), 2);
}

TEST(Bradesco, KeysComeFromThePreferredPositionsUnlessBlankOrMissing) {
  struct Case { bool shortLine; std::string branch, document; Row expected; };
  // The second case lacks positions 416 and 420 and the third has blanks there, so both fall back
  // to 0009 at 120 and 0000009999 at 124.
  for (const Case& c : std::vector<Case>{
           {false, "0001", "0000004711", {"90", "BD", "0001", "0000004711"}},
           {true, "", "", {"90", "BD", "0009", "0000009999"}},
           {false, "    ", "          ", {"90", "BD", "0009", "0000009999"}},
       }) {
    TestSite site;
    Detail d;
    d.shortLine = c.shortLine;
    d.branch = c.branch;
    d.document = c.document;
    site.WriteFile({Header("3"), d.str()});
    Cli_pag00204::Retorno_Bradesco(site);
    EXPECT_EQ(Payables(site), std::vector<Row>{c.expected}) << c.shortLine << "/" << c.branch;
  }
}

TEST(Bradesco, EmptyFileGivesNothingAndMissingFileRaises) {
  TestSite site;
  site.WriteFile({});
  Cli_pag00204::Retorno_Bradesco(site);
  EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), 0);
  EXPECT_TRUE(site.Problems().empty());
  EXPECT_EQ(site.status, "");

  TestSite missing;
  // A path that cannot be opened throws, while the empty file above simply leaves no rows.
  missing.fileName = "/nonexistent/retorno.txt";
  EXPECT_THROW(Cli_pag00204::Retorno_Bradesco(missing), plat::FileError);
}

TEST(Bradesco, LatinOneTextsAreStoredAsUtf8) {
  TestSite site;
  Detail d;
  // A hex escape takes in each hex digit after it; the O is none, so \xC3 ends there. The text is
  // ten bytes, the same width as the default document.
  d.document = "ABC\xC7\xC3O0001";  // "ABCÇÃO0001" in Latin-1
  site.WriteFile({Header("3"), d.str()});
  Cli_pag00204::Retorno_Bradesco(site);
  EXPECT_EQ(Payables(site).at(0).documento, "ABCÇÃO0001");
}
