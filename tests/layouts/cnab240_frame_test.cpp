// The CNAB 240 frame: the classifier scheme, the file header checks of each kind of
// reader, many batches, and any byte in any position of a detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/catalogue/catalogue.h"
#include "layouts/cnab240/classifier.h"
#include "layouts/cnab240/cnab240_readers.h"
#include "layouts/procedures.h"
#include "test_site.h"
#include "tools/fixed_line.h"

using testing_site::TestSite;
using Problem = TestSite::Problem;

namespace {

using layouts::cnab240::Classifier;
using layouts::cnab240::ClassifierRule;

// Positions count from 1, so Put(8, "0") fills line[7], the record type. The 14 characters of the
// inscription run from 19 to 32, after its type at 18, and the "2" at 143 marks a return.
std::string FileHeader(const std::string& bank, const std::string& type, const std::string& inscription) {
  return tools::FixedLine(240).Put(1, bank).Put(8, "0").Put(18, type).Put(19, inscription).Put(143, "2");
}
std::string BatchHeader(const std::string& bank) { return tools::FixedLine(240).Put(1, bank).Put(8, "1"); }
// The segment letter sits at 14, and the occurrences are two-character codes run together from
// 231.
std::string SegmentA(const std::string& document, const std::string& occurrences) {
  // Itaú's positions of the keys and the occurrences.
  return tools::FixedLine(240).Put(8, "3").Put(14, "A").Put(15, "000").Put(78, document).Put(231, occurrences);
}
std::string Trailer(const std::string& occurrences) {
  return tools::FixedLine(240).Put(8, "5").Put(231, occurrences);
}

// Pads to the ten characters Locate has to match whole: 42 becomes "0000000042". An int that is
// not negative has at most ten digits, so the subtraction cannot wrap.
std::string Document(int n) {
  std::string digits = std::to_string(n);
  return std::string(10 - digits.size(), '0') + digits;
}

}  // namespace

// The order of the rules decides, not the order of the codes in the text: "NEBE" meets the rules
// for "20" and "00", and the later one, "00", wins. "1002" gives "90" because the "00" across its
// middle is found, so a match need not start at an even offset.
TEST(Cnab240Classifier, LaterRulesOverrideAndUnknownCodesReject) {
  static constexpr ClassifierRule rules[] = {{{"BD", "BE"}, "20"}, {{"CE", "NE"}, "00"}, {{"00", ""}, "90"}};
  // Codes listed here without a rule, such as AE and IR, leave the situation at "10"; "XYZW" holds
  // no listed code and gives "01".
  static constexpr std::string_view known[] = {"00", "AE", "BD", "BE", "CE", "IR", "NE"};
  const Classifier classifier{rules, known};
  const struct {
    const char* text;
    const char* situation;
  } cases[] = {
      {"", "10"},           {"          ", "10"}, {"BD", "20"},   {"BDCE", "00"}, {"NEBE", "00"},
      {"BDCE00", "90"},     {"AE", "10"},         {"IRAE", "10"}, {"XYZW", "01"}, {"1002", "90"},
      {"BD        ", "20"},  // a detail's "BD" with a blank trailer and batch header
  };
  for (const auto& c : cases) EXPECT_STREQ(layouts::cnab240::Classify(classifier, c.text), c.situation) << c.text;
}

TEST(Cnab240Frame, TheFileHeaderChecksTheInscriptionAsEachReaderDoes) {
  const struct {
    void (*reader)(layouts::ReaderSite&);
    const char* bank;
    std::string type, number;
    std::vector<std::string> branches;
    bool refused;
  } cases[] = {
      {Cli_pag00205::Retorno_Itau, "341", "2", "12345678000199", {}, false},
      {Cli_pag00205::Retorno_Itau, "341", "1", "00012345678901", {}, true},       // 14 digits compared: no
      {Cli_pag00205::Retorno_Itau, "341", "2", "99999999000199", {"99999999000199"}, false},  // a branch
      {Cli_pag00205::Retorno_Itau, "341", "2", "99999999000199", {}, true},
      {Cli_pag00211::Retorno_Santander, "033", "2", "99999999000199", {"99999999000199"}, true},  // no look-up
      {Cli_pag00211::Retorno_Santander, "033", "2", "12345678000199", {}, false},
      {Cli_pag00221::Retorno_Bradesco_MultiPag, "237", "2", "99999999000199", {}, false},  // no check
  };
  for (const auto& c : cases) {
    TestSite site;
    site.branches = c.branches;
    // The file is the header alone, so whatever is in the exact list of problems below comes from
    // the header check.
    site.WriteFile({FileHeader(c.bank, c.type, c.number)});
    c.reader(site);
    const std::vector<Problem> refused = {{"0000000001", "Inscrição da empresa não cadastrada", "S"}};
    EXPECT_EQ(site.Problems(), c.refused ? refused : std::vector<Problem>{}) << c.bank << " " << c.number;
    EXPECT_EQ(site.confirmaEnabled, !c.refused) << c.bank << " " << c.number;
  }
}

// With type "1" the leading "999" of 99912345678901 is dropped and 12345678901 is compared; a
// comparison of all 14 digits would refuse this file.
TEST(Cnab240Frame, AnIndividualsInscriptionIsItsLast11Digits) {
  TestSite site;
  site.inscription = "12345678901";
  site.WriteFile({FileHeader("341", "1", "99912345678901")});
  Cli_pag00205::Retorno_Itau(site);
  EXPECT_TRUE(site.Problems().empty());
  EXPECT_TRUE(site.confirmaEnabled);
}

// Cut to four characters, batch 10000 reads "1000". If rows were picked by that text, the "CE" of
// trailer 10000 would also reach payment 1000 and turn its "20" into "00".
TEST(Cnab240Frame, TenThousandBatchesAndMoreClassifyOnlyTheirOwnRows) {
  // From batch 10000 on the batch number no longer fits IDHEADERLOTE's four characters.
  TestSite site;
  std::vector<std::string> lines = {FileHeader("341", "2", site.inscription)};
  for (int batch = 1; batch <= 10001; ++batch) {
    lines.push_back(BatchHeader("341"));
    lines.push_back(SegmentA(Document(batch), "BD"));
    lines.push_back(Trailer(batch == 10000 ? "CE" : ""));
  }
  site.WriteFile(lines);
  Cli_pag00205::Retorno_Itau(site);
  auto& rows = site.core.cdsRetorno;
  // A filter left on by the reader would show the next user of the set only part of the rows.
  EXPECT_FALSE(rows.Filtered());
  // Locate also moves the cursor that the field checks below read from, so a miss has to end the
  // test.
  ASSERT_TRUE(rows.Locate({"NRLANBOLPAG"}, {Document(1000)}));
  EXPECT_EQ(rows.FieldByName("OCORRENCIA").AsString(), "BD");
  EXPECT_EQ(rows.FieldByName("IDSITUCNABP").AsString(), "20");
  ASSERT_TRUE(rows.Locate({"NRLANBOLPAG"}, {Document(10000)}));
  // The trailer's "CE" is appended to the detail's own "BD", and "CE" outranks "BD", hence "00".
  EXPECT_EQ(rows.FieldByName("OCORRENCIA").AsString(), "BDCE");
  EXPECT_EQ(rows.FieldByName("IDSITUCNABP").AsString(), "00");
}

// Classification happens at the trailer: without one the situation stays empty, and even codes in
// the batch header are not added to the row. A batch stays open until the next batch header, so a
// second trailer reclassifies the rows before the first one too, payment 1 going from "20" to
// "00".
TEST(Cnab240Frame, ABatchIsClassifiedByItsOwnTrailerAndHeaderOnly) {
  const std::string batch = BatchHeader("341"), batchCE = tools::FixedLine(240).Put(1, "341").Put(8, "1").Put(231, "CE");
  const auto payment = [](int document) { return SegmentA(Document(document), "BD"); };
  struct Expected {
    int document;
    const char* situation;  // "" when the batch was never classified
    const char* occurrences;
  };
  const struct {
    const char* name;
    std::vector<std::string> lines;  // after the file header
    std::vector<Expected> payments;
  } cases[] = {
      {"each trailer as the one before", {batch, payment(1), Trailer(""), batch, payment(2), Trailer("")},
       {{1, "20", "BD"}, {2, "20", "BD"}}},
      {"a trailer unlike the one before", {batch, payment(1), Trailer(""), batch, payment(2), Trailer("CE")},
       {{1, "20", "BD"}, {2, "00", "BDCE"}}},
      {"codes in every trailer", {batch, payment(1), Trailer("CE"), batch, payment(2), Trailer("CE")},
       {{1, "00", "BDCE"}, {2, "00", "BDCE"}}},
      {"codes in the batch header", {batchCE, payment(1), Trailer("")}, {{1, "00", "BDCE"}}},
      {"the file ends before the trailer", {batchCE, payment(1)}, {{1, "", "BD"}}},
      {"the next batch before the trailer", {batch, payment(1), batch, payment(2), Trailer("")},
       {{1, "", "BD"}, {2, "20", "BD"}}},
      {"a second trailer classifies the batch again", {batch, payment(1), Trailer(""), payment(2), Trailer("CE")},
       {{1, "00", "BDCE"}, {2, "00", "BDCE"}}},
  };
  for (const auto& c : cases) {
    TestSite site;
    std::vector<std::string> lines = {FileHeader("341", "2", site.inscription)};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    site.WriteFile(lines);
    Cli_pag00205::Retorno_Itau(site);
    auto& rows = site.core.cdsRetorno;
    for (const Expected& p : c.payments) {
      ASSERT_TRUE(rows.Locate({"NRLANBOLPAG"}, {Document(p.document)})) << c.name;
      EXPECT_EQ(rows.FieldByName("IDSITUCNABP").AsString(), p.situation) << c.name << ", payment " << p.document;
      EXPECT_EQ(rows.FieldByName("OCORRENCIA").AsString(), p.occurrences) << c.name << ", payment " << p.document;
      // Expected even for payments whose batch was never classified, so this value must not depend
      // on a trailer.
      EXPECT_EQ(rows.FieldByName("PSOCORR").AsString(), "2") << c.name << ", payment " << p.document;
    }
  }
}

TEST(Cnab240Readers, AnyByteInAnyPositionOfADetailIsReadToTheEnd) {
  std::vector<std::string> lines = {FileHeader("341", "2", "12345678000199"), BatchHeader("341")};
  for (char letter : std::string("ABJNOZ")) {
    for (int b = 0; b < 256; ++b) {
      // Either byte would end the line inside the file and split the record.
      if (b == '\r' || b == '\n') continue;
      std::string line(240, static_cast<char>(b));
      // The type and segment letter are put back so that the line still reaches the code for that
      // segment, with the odd byte everywhere else.
      line[7] = '3', line[13] = letter;
      lines.push_back(line);
    }
    // Indexes 0, 3 and so on up to 237 give 80 lines for each letter, each with one byte above
    // ASCII in an otherwise ordinary detail.
    for (int pos = 0; pos < 240; pos += 3) {
      std::string line = SegmentA("0000000001", "00");
      line[13] = letter;
      if (pos != 7) line[pos] = '\xC7';
      lines.push_back(line);
    }
  }
  // The trailer sets off the classification, so the odd bytes in the occurrences go through that
  // step as well.
  lines.push_back(Trailer("00"));
  for (const layouts::CatalogueEntry& entry : layouts::Catalogue()) {
    layouts::ReaderProcedure read = layouts::ProcedureOf(entry.procedure);
    // A catalogue entry without a built reader gives a null procedure, which must be skipped
    // before the call.
    if (!read || entry.frame != layouts::Frame::Cnab240) continue;
    TestSite site;
    site.WriteFile(lines);
    // Every reader gets the same lines with bank 341. Problems it records are not looked at here;
    // it only must not throw.
    EXPECT_NO_THROW(read(site)) << entry.procedure;
    EXPECT_FALSE(site.core.cdsRetorno.Filtered()) << entry.procedure;
  }
}
