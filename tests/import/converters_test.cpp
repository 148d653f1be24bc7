/*
 * Checks how the import dialog turns pieces of a return file's text into fields of the row being
 * inserted in cdsRetorno, and which problems it records in cdsErro. A converter takes the text and
 * mostly a line number, writes to the current row and returns the value it read. The tests then
 * compare three things: the returned value, the stored field, where null and zero mean different
 * things, and the problem list. Because the converters work on whichever row is current, a test
 * that needs untouched columns appends another row first.
 */
#include <gtest/gtest.h>

#include "import/frm_importa_cnab.h"
#include "layouts/core/working_set.h"
#include "platform/datetime.h"

using Cli_pag00202::TfrmImportaCNAB;
using plat::TryEncodeDate;

namespace {

// A dialog with one working-set row being inserted, as a reader leaves it.
struct Fixture : ::testing::Test {
  // Built anew for each test, so rows and problems start empty. The three fixture names below are
  // aliases of this one class and only group the tests.
  TfrmImportaCNAB frm;
  void SetUp() override { frm.cdsRetorno.Append(); }

  std::vector<std::pair<std::string, std::string>> Problems() {
    std::vector<std::pair<std::string, std::string>> out;
    frm.cdsErro.SetFiltered(false);  // every problem, not only those the grid shows
    for (frm.cdsErro.First(); !frm.cdsErro.Eof(); frm.cdsErro.Next())
      out.emplace_back(frm.cdsErro.FieldByName("CDLINHA").AsString() + frm.cdsErro.FieldByName("CDGERAL").AsString(),
                       frm.cdsErro.FieldByName("DESCRICAO").AsString());
    return out;
  }
  // Reads the current row, so after an Append it gives the new row's field and no longer the
  // earlier one's.
  plat::Field F(const char* name) { return frm.cdsRetorno.FieldByName(name); }
};

using StringToDateTest = Fixture;
using AmountTest = Fixture;
using ProblemTest = Fixture;

}  // namespace

// Zero stands for every text that is not a date. "25122024" read as yyyymmdd would be year 2512,
// month 20, hence zero, and "290223" fails because 2023 is not a leap year. An unknown format with
// eight digits is read as yyyymmdd.
TEST_F(StringToDateTest, ReadsTheFourOrdersAndGivesTheZeroDateForNonDates) {
  struct Case { const char* text; const char* format; plat::TDateTime expected; };
  const plat::TDateTime xmas = *TryEncodeDate(2024, 12, 25);
  for (const Case& c : std::initializer_list<Case>{
           {"25122024", "ddmmyyyy", xmas},
           {"20241225", "yyyymmdd", xmas},
           {"20241225", "anything", xmas},
           {"251224", "ddmmyy", xmas},
           {"241225", "yymmdd", xmas},
           {"25122024", "yyyymmdd", 0},  // texts read before, in the other order
           {"241225", "ddmmyy", *TryEncodeDate(2025, 12, 24)},
           {"010179", "ddmmyy", *TryEncodeDate(2079, 1, 1)},  // below 80 is this century
           {"010180", "ddmmyy", *TryEncodeDate(1980, 1, 1)},
           {"010105", "ddmmyy", *TryEncodeDate(2005, 1, 1)},
           {"00000000", "ddmmyyyy", 0},
           {"31022024", "ddmmyyyy", 0},
           {"31042024", "ddmmyyyy", 0},
           {"290223", "ddmmyy", 0},
           {"        ", "ddmmyyyy", 0},
           {"2512A024", "ddmmyyyy", 0},
           {"", "ddmmyyyy", 0},
           {"2512", "ddmmyy", 0},  // no year part at all
           {"2024 1 5", "yyyymmdd", 0},  // a part with blanks is not a number
           {" 2170305", "yyyymmdd", 0},
           {"25-12-24", "ddmmyy", 0},
       }) {
    EXPECT_EQ(frm.StringToDate(c.text, c.format), c.expected) << c.text << " " << c.format;
  }
  // StringToDate only converts; it is CNAB_DtPagamento that reports a missing date, as the next
  // test shows.
  EXPECT_EQ(frm.cdsErro.RecordCount(), 0);  // dates record nothing
}

TEST_F(StringToDateTest, PaymentDateStoresTheZeroDateOrReportsAMissingOne) {
  EXPECT_EQ(frm.CNAB_DtPagamento("3", 7, "31022024", "ddmmyyyy"), 0);
  EXPECT_FALSE(F("DTPAGAMENTO").IsNull());
  EXPECT_EQ(F("DTPAGAMENTO").AsDateTime(), 0);

  // On the first row the field already holds the zero date, so the null that blank text leaves can
  // only be seen on a new one.
  frm.cdsRetorno.Append();
  EXPECT_EQ(frm.CNAB_DtPagamento("3", 8, "        ", "ddmmyyyy"), 0);
  EXPECT_TRUE(F("DTPAGAMENTO").IsNull());
  EXPECT_EQ(frm.CNAB_DtPagamento("3", 8, "25122024", "ddmmyyyy"), *TryEncodeDate(2024, 12, 25));
  EXPECT_EQ(frm.CNAB_VrDesconto("3", 9, "-150"), 0);
  EXPECT_EQ(frm.CNAB_VrAcrescimo("3", 9, "1,50"), 0);
  EXPECT_EQ(Problems(), (std::vector<std::pair<std::string, std::string>>{
                            {"0000000008N", "Data da efetivação do pagamento não foi informada"},
                            {"0000000009N", "Valor do desconto não é um valor válido"},
                            {"0000000009N", "Valor do acréscimo não é um valor válido"}}));
}

// The last two digits are cents, so "12345" is 123.45. Unreadable text stores 0 and blank text
// stores null, each with its own message, while a plain "0" is a valid amount with none.
TEST_F(AmountTest, PaymentAmountsFromImpliedDecimals) {
  struct Case { const char* text; double stored; bool isNull; const char* problem; };
  for (const Case& c : std::initializer_list<Case>{
           {"12345", 123.45, false, nullptr},
           {"000000000012345", 123.45, false, nullptr},
           {"0", 0, false, nullptr},
           {"12A45", 0, false, "Valor de pagamento não é um valor válido"},
           // A file's amount is unsigned digits: a sign or a decimal mark is not an amount.
           {"-00000000012345", 0, false, "Valor de pagamento não é um valor válido"},
           {"+00000000012345", 0, false, "Valor de pagamento não é um valor válido"},
           {"0000000123,45  ", 0, false, "Valor de pagamento não é um valor válido"},
           {"00000000123.45", 0, false, "Valor de pagamento não é um valor válido"},
           {"   ", 0, true, "Valor do pagamento não foi informado"},
           {"", 0, true, "Valor do pagamento não foi informado"},
       }) {
    // A new row and an emptied problem list for each case, so that neither a stored amount nor a
    // message from the case before can satisfy the checks.
    frm.cdsRetorno.Append();
    frm.cdsErro.EmptyDataSet();
    double r = frm.CNAB_VrPagamento("3", 5, c.text);
    EXPECT_EQ(F("VRPAGO").IsNull(), c.isNull) << c.text;
    // A null field reads as 0 here, which is why the blank cases expect 0 and the null check above
    // is needed to tell them apart.
    EXPECT_EQ(F("VRPAGO").AsFloat(), c.stored) << c.text;
    EXPECT_EQ(r, c.stored) << c.text;
    if (c.problem)
      EXPECT_EQ(Problems(), (std::vector<std::pair<std::string, std::string>>{{"0000000005N", c.problem}}));
    else
      EXPECT_TRUE(Problems().empty()) << c.text;
  }
}

TEST_F(AmountTest, SurchargesAndDiscountsAccumulate) {
  // The return value is this call's amount alone, while the column keeps the sum: 1.50 and then
  // 2.75 leave 4.25.
  EXPECT_EQ(frm.CNAB_VrAcrescimo("3", 1, "150"), 1.50);
  EXPECT_EQ(frm.CNAB_VrAcrescimo("3", 1, "275"), 2.75);
  EXPECT_EQ(F("VRACRESCIMO").AsFloat(), 4.25);

  // An empty or zero text turns a null column into 0 and records nothing.
  EXPECT_TRUE(F("VRDESCONTO").IsNull());
  // Blank text is no problem for a discount, unlike for the payment amount, because a return may
  // have none.
  EXPECT_EQ(frm.CNAB_VrDesconto("3", 1, "   "), 0);
  EXPECT_FALSE(F("VRDESCONTO").IsNull());
  EXPECT_EQ(frm.CNAB_VrDesconto("3", 1, "0000000000010"), 0.10);
  EXPECT_EQ(frm.CNAB_VrDesconto("3", 1, "0000000000020"), 0.20);
  EXPECT_EQ(F("VRDESCONTO").AsFloat(), 0.30);  // 0.1 + 0.2 in cents, not in binary

  // Unreadable text returns 0 and is reported, but the 0.30 already summed stays.
  EXPECT_EQ(frm.CNAB_VrDesconto("3", 2, "1x"), 0);
  EXPECT_EQ(frm.CNAB_VrAcrescimo("3", 3, "?"), 0);
  EXPECT_EQ(F("VRDESCONTO").AsFloat(), 0.30);
  EXPECT_EQ(Problems(), (std::vector<std::pair<std::string, std::string>>{
                            {"0000000002N", "Valor do desconto não é um valor válido"},
                            {"0000000003N", "Valor do acréscimo não é um valor válido"}}));
}

TEST_F(ProblemTest, MovementKeepsItsFirstCharacter) {
  // Three characters come in and one is stored; a movement that is present gets no problem.
  EXPECT_EQ(frm.CNAB_TpMovimento("3", 4, "009"), "");
  EXPECT_EQ(F("IDMOVIMENTO").AsString(), "0");
  frm.cdsRetorno.Append();
  // Empty text leaves the field null, while a blank is stored as it is. Both count as not informed
  // and are reported.
  frm.CNAB_TpMovimento("3", 5, "");
  EXPECT_TRUE(F("IDMOVIMENTO").IsNull());
  frm.cdsRetorno.Append();
  frm.CNAB_TpMovimento("3", 6, " ");
  EXPECT_EQ(F("IDMOVIMENTO").AsString(), " ");
  frm.cdsRetorno.Append();
  frm.CNAB_TpMovimento("3", 7, "\xC7");  // a Latin-1 byte is its character, not a fault
  EXPECT_EQ(F("IDMOVIMENTO").AsString(), "Ç");
  EXPECT_EQ(Problems(), (std::vector<std::pair<std::string, std::string>>{
                            {"0000000005N", "Tipo de movimento não foi informado"},
                            {"0000000006N", "Tipo de movimento não foi informado"}}));
}

TEST_F(ProblemTest, OccurrencesAreTrimmedWithTheirCodeWidth) {
  // Blanks go from both ends, and the code width is kept as text in PSOCORR. The next call, on the
  // same row, replaces both.
  frm.Grava_Ocorrencia("  BD        ", 2);
  EXPECT_EQ(F("OCORRENCIA").AsString(), "BD");
  EXPECT_EQ(F("PSOCORR").AsString(), "2");
  frm.Grava_Ocorrencia("295296", 3);
  EXPECT_EQ(F("PSOCORR").AsString(), "3");
  // The length is given because the zero byte would end a plain C string after two characters. The
  // result is 7 bytes long: two for each of the three letters in UTF-8 and one for the zero.
  frm.Grava_Ocorrencia(std::string_view("\xC7\xC3\0\xFF", 4), 2);
  EXPECT_EQ(F("OCORRENCIA").AsString(), std::string_view("ÇÃ\0ÿ", 7));
}

TEST_F(ProblemTest, ProblemLinesMatchTheRowsOfTheirLine) {
  // LineKey pads to ten digits, the same form Grava_Erro stores, so the filter below can compare
  // the two as plain text.
  F("CDLINHA").SetAsString(Cli_pag00202::LineKey(7));
  frm.cdsRetorno.Post();
  frm.Grava_Erro(7, "da linha", "N");
  frm.Grava_Erro(12345, "de outra linha", "N");
  frm.Grava_Erro(1, "do arquivo", "S");

  const std::string line = frm.cdsRetorno.FieldByName("CDLINHA").AsString();
  EXPECT_EQ(line, "0000000007");
  frm.cdsErro.SetFilter("CDGERAL = 'S'OR CDLINHA = '" + line + "'");
  frm.cdsErro.SetFiltered(true);
  std::vector<std::string> shown;
  for (frm.cdsErro.First(); !frm.cdsErro.Eof(); frm.cdsErro.Next())
    shown.push_back(frm.cdsErro.FieldByName("DESCRICAO").AsString());
  EXPECT_EQ(shown, (std::vector<std::string>{"da linha", "do arquivo"}));
}
