// Caixa and Banrisul asking the server for the payable of a segment J, the rows their own
// segments leave, what disables "Importar" in them and in Sicoob, and Sicoob's rows that
// stay outside the payments.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "layouts/core/frame.h"
#include "layouts/core/reader_site.h"
#include "layouts/procedures.h"
#include "test_site.h"
#include "tools/fixed_line.h"

using testing_site::TestSite;

namespace {

// Forty-four digits, so in a segment J it fills positions 18 to 61. It is also the key under which
// a test registers its payable.
constexpr const char* kBarCode = "10491234500000100001234567890123456789012345";

// Remembers what the readers asked the server.
class AskingSite : public TestSite {
 public:
  // Holds one entry per question, in order, so a test can tell both what was asked and how often.
  std::vector<std::string> asked;
  // Starts at -1, a value no test expects, so an amount of 0 proves that the server was asked.
  double amount = -1;
  bool down = false;
  layouts::PayableKey GetChaveBolCaixa(std::string& reference, std::string& barCode, double doVrDoc) override {
    // Thrown before the question is noted, so a server that is down leaves asked and amount as
    // they were.
    if (down) throw std::runtime_error("servidor fora do ar");
    asked.push_back(reference + "|" + barCode);
    amount = doVrDoc;
    return Payable(barCode);
  }
  layouts::PayableKey GetBolBanrisul(std::string& barCode) override {
    if (down) throw std::runtime_error("servidor fora do ar");
    asked.push_back(barCode);
    return Payable(barCode);
  }
};

// A line written further at 1-based positions.
struct Edit {
  std::string text;
  Edit& Put(int start, std::string_view value) {
    // Overwrites as many characters as the value has. A value running past the end makes the line
    // longer, and a start of 0 throws std::out_of_range, since the subtraction wraps to a huge
    // index.
    text.replace(static_cast<std::size_t>(start - 1), value.size(), value);
    return *this;
  }
  // Lets an edited line stand among plain strings in the list given to WriteFile.
  operator std::string() const { return text; }
};

void Read(const char* procedure, TestSite& site) {
  layouts::ReaderProcedure read = layouts::ProcedureOf(procedure);
  // A fatal assertion leaves only this function; the test that called it goes on.
  ASSERT_NE(read, nullptr) << procedure;
  read(site);
}

// Position 8 holds the record type in these builders: 0 file header, 1 batch header, 3 detail, 5
// batch trailer. The 2 at position 143 marks a return file; the Sicoob case that puts 1 there is
// refused.
std::string Header(const std::string& bank) {
  return tools::FixedLine(240).Put(1, bank).Put(8, "0").Put(18, "2").Put(19, "12345678000199").Put(143, "2");
}
std::string Batch(const std::string& bank) { return tools::FixedLine(240).Put(1, bank).Put(8, "1"); }
std::string Detail(char segment, const std::string& occurrences = "00") {
  return tools::FixedLine(240).Put(8, "3").Put(14, std::string(1, segment)).Put(15, "0").Put(231, occurrences);
}
// The amount at position 100 is the one Caixa passes to the server, while the fixed 10000 at 153
// comes back as VRPAGO 100.00. Both are 15 digits with two implied decimals.
std::string SegmentJ(const std::string& amount) {
  return Edit{Detail('J')}
      .Put(18, kBarCode)
      .Put(92, "20122024")
      .Put(100, amount)
      .Put(145, "25122024")
      .Put(153, "000000000010000")
      .Put(183, "000777");
}
std::string Trailer(const std::string& occurrences) { return tools::FixedLine(240).Put(8, "5").Put(231, occurrences); }

// Field of the n-th row (0-based) of the working set.
plat::Field At(TestSite& site, int row, const char* field) {
  // SetRecNo counts from 1, and the call moves the cursor of the site's own record set.
  site.core.cdsRetorno.SetRecNo(row + 1);
  return site.core.cdsRetorno.FieldByName(field);
}

}  // namespace

TEST(BarCodeReaders, ASegmentJTakesThePayableTheServerFindsByItsBarCode) {
  for (const char* procedure : {"Retorno_CaixaEconomica", "Retorno_Banrisul"}) {
    const bool caixa = std::string(procedure) == "Retorno_CaixaEconomica";
    const std::string bank = caixa ? "104" : "041";
    AskingSite site;
    site.payables[kBarCode] = {"0007", "123"};
    // The segment after J carries the keys the server gave.
    site.WriteFile({Header(bank), Batch(bank), SegmentJ("000000000123456"), Detail('X', "BD"), Trailer("")});
    Read(procedure, site);

    // There is one question although two segments get the keys: X reuses what J was given. Caixa
    // asks with the reference from position 183 and the bar code, Banrisul with the bar code
    // alone.
    EXPECT_EQ(site.asked, std::vector<std::string>{caixa ? std::string("000777|") + kBarCode : kBarCode}) << procedure;
    if (caixa) {
      EXPECT_DOUBLE_EQ(site.amount, 1234.56);
    }
    // Each line leaves one row, so rows 2 and 3 are the J and X lines.
    for (int row : {2, 3}) {
      EXPECT_EQ(At(site, row, "CDFILIAL").AsString(), "0007") << procedure << " " << row;
      // The server's "123" is stored padded with zeros to ten digits.
      EXPECT_EQ(At(site, row, "NRLANBOLPAG").AsString(), "0000000123") << procedure << " " << row;
      EXPECT_EQ(At(site, row, "BOLETO").AsString(), "BOLETO") << procedure << " " << row;
    }
    EXPECT_DOUBLE_EQ(At(site, 2, "VRPAGO").AsFloat(), 100.0);
  }
}

TEST(BarCodeReaders, AnAmountThatIsNoNumberAsksByTheBarCodeAlone) {
  AskingSite site;
  site.WriteFile({Header("104"), Batch("104"), SegmentJ("00000000001234X")});
  Read("Retorno_CaixaEconomica", site);
  EXPECT_EQ(site.asked.size(), 1u);
  // The X makes the whole amount count as 0, not as the digits before it.
  EXPECT_DOUBLE_EQ(site.amount, 0.0);
}

TEST(BarCodeReaders, AServerThatFailsEndsTheReadAtItsLineKeepingTheRowsBefore) {
  for (const char* procedure : {"Retorno_CaixaEconomica", "Retorno_Banrisul"}) {
    const std::string bank = std::string(procedure) == "Retorno_CaixaEconomica" ? "104" : "041";
    AskingSite site;
    site.down = true;
    site.WriteFile({Header(bank), Batch(bank), Detail('A'), SegmentJ("000000000010000"), Detail('A')});
    try {
      Read(procedure, site);
      ADD_FAILURE() << procedure << " read on without its server";
    } catch (const layouts::ReaderError& e) {
      EXPECT_EQ(e.line(), 4) << procedure;
      EXPECT_NE(std::string(e.what()).find("servidor fora do ar"), std::string::npos);
    }
    // The failure may leave a row still open, so it is posted before counting. At least three rows
    // remain: file header, batch header and the first A.
    layouts::PostPending(site.core.cdsRetorno);
    EXPECT_GE(site.core.cdsRetorno.RecordCount(), 3) << procedure;
    EXPECT_EQ(At(site, 2, "BOLETO").AsString(), "BOLETO") << procedure;
  }
}

TEST(CaixaReader, BIsLeftEmptyAndZCountsInItsBatchWithoutShowing) {
  TestSite site;
  site.bankCode = "104";
  site.WriteFile({Header("104"), Edit{Batch("104")}.Put(231, "BD"), Detail('B', "00"),
                  Detail('Z', "00"), Trailer("03")});
  Read("Retorno_CaixaEconomica", site);

  for (const char* field : {"IDHEADERLOTE", "IDSITUCNABP", "OCORRENCIA", "IDMOVIMENTO", "BOLETO"})
    EXPECT_TRUE(At(site, 2, field).IsNull()) << "B " << field;
  EXPECT_EQ(At(site, 3, "IDHEADERLOTE").AsString(), "1");
  EXPECT_EQ(At(site, 3, "OCORRENCIA").AsString(), "03BD");  // the trailer's and the batch header's alone
  // The joined text "03BD" is classified as 20; the "00" that Z itself carries plays no part.
  EXPECT_EQ(At(site, 3, "IDSITUCNABP").AsString(), "20");
  for (const char* field : {"BOLETO", "CDLINHA", "IDMOVIMENTO", "CDCONTA"})
    EXPECT_TRUE(At(site, 3, field).IsNull()) << "Z " << field;
  EXPECT_TRUE(site.Problems().empty());
}

TEST(Cnab240Readers, WhatDisablesImportarInCaixaBanrisulAndSicoob) {
  // Caixa disables the button for all three faults and Banrisul for none of them. Sicoob does so
  // for a wrong bank or a file that is not a return, but not for a missing header or an unknown
  // line. In "0010001 " the record type at position 8 is blank.
  const struct {
    const char* procedure;
    const char* bank;
    std::vector<std::string> lines;
    bool enabled;
  } cases[] = {
      {"Retorno_CaixaEconomica", "104", {Batch("104")}, false},             // HEADER_INV
      {"Retorno_CaixaEconomica", "104", {Header("104"), "0010001 "}, false},  // LINHA_INV
      {"Retorno_CaixaEconomica", "104", {Header("041")}, false},            // BANCO_INV
      {"Retorno_Banrisul", "041", {Batch("041")}, true},
      {"Retorno_Banrisul", "041", {Header("041"), "0010001 "}, true},
      {"Retorno_Banrisul", "041", {Header("104")}, true},
      {"Retorno_Sicoob", "756", {Batch("756")}, true},
      {"Retorno_Sicoob", "756", {Header("756"), "0010001 "}, true},
      {"Retorno_Sicoob", "756", {Header("104")}, false},
      {"Retorno_Sicoob", "756", {Edit{Header("756")}.Put(143, "1")}, false},  // RET_INV
  };
  for (const auto& c : cases) {
    TestSite site;
    site.WriteFile(c.lines);
    Read(c.procedure, site);
    // Each case must record a problem, so an enabled button means that the fault was noticed and
    // tolerated.
    EXPECT_FALSE(site.Problems().empty()) << c.procedure << " " << c.lines.back();
    EXPECT_EQ(site.confirmaEnabled, c.enabled) << c.procedure << " " << c.lines.back();
  }
}

TEST(SicoobReader, BAndOtherLettersKeepTheirValuesOnRowsOutsideTheBatch) {
  TestSite site;
  site.WriteFile({Header("756"), Batch("756"),
                  Edit{Detail('B', "")}
                      .Put(151, "000000000000100")
                      .Put(166, "000000000000050")
                      .Put(181, "000000000000200")
                      .Put(196, "000000000000025"),
                  Edit{Detail('C', "00")}.Put(155, "25122024").Put(163, "000000000000700"),
                  Trailer("")});
  Read("Retorno_Sicoob", site);

  // The discount is 1.00 + 0.50, from positions 151 and 166; the addition below is 2.00 + 0.25,
  // from 181 and 196.
  EXPECT_DOUBLE_EQ(At(site, 2, "VRDESCONTO").AsFloat(), 1.5);
  EXPECT_DOUBLE_EQ(At(site, 2, "VRACRESCIMO").AsFloat(), 2.25);
  for (const char* field : {"IDHEADERLOTE", "BOLETO", "CDLINHA", "IDMOVIMENTO", "OCORRENCIA", "VRPAGO"})
    EXPECT_TRUE(At(site, 2, field).IsNull()) << "B " << field;

  EXPECT_DOUBLE_EQ(At(site, 3, "VRPAGO").AsFloat(), 7.0);
  EXPECT_FALSE(At(site, 3, "DTPAGAMENTO").IsNull());
  EXPECT_EQ(At(site, 3, "IDMOVIMENTO").AsString(), "0");
  EXPECT_EQ(At(site, 3, "OCORRENCIA").AsString(), "00");
  // Without IDHEADERLOTE the row belongs to no batch, so it gets no situation although its own
  // occurrence "00" was stored.
  for (const char* field : {"IDHEADERLOTE", "BOLETO", "IDSITUCNABP", "NRLANBOLPAG"})
    EXPECT_TRUE(At(site, 3, field).IsNull()) << "C " << field;
  EXPECT_TRUE(site.Problems().empty());  // B is not tested for its occurrences
}
