// What the fixture cases cannot show of the Safra, BankBoston, Mercantil, Rural and
// Banestes readers: how each walks the file (gauge, pending rows, the line check's effect
// on the import button) and the Banestes look-up of the account's agency.
#include <gtest/gtest.h>

#include <stdexcept>

#include "layouts/core/reading_core.h"
#include "layouts/fixed/banestes.h"
#include "layouts/fixed/banestes_layout.h"
#include "layouts/fixed/boston.h"
#include "layouts/fixed/mercantil_rural.h"
#include "layouts/fixed/safra.h"
#include "test_site.h"
#include "tools/record_writer.h"

using testing_site::TestSite;

namespace {

const std::string kInvalid = "Identificação do registro não é válida";
const std::string kHeaderInvalid = "Erro de identificação do registro header";

int CountOf(TestSite& site, const std::string& text) {
  int n = 0;
  for (const auto& p : site.Problems()) n += p.text == text;
  return n;
}

}  // namespace

TEST(FixedReaders, EachWalksTheFileByItsOwnRules) {
  struct Case {
    const char* name;
    void (*read)(layouts::ReaderSite&);
    bool lineCheckDisables;
    int invalidLines;  // "LINHA_INV" entries for " 1" on line 2 and "2" on line 3
    int rowsKept;      // of the five lines; Banestes cancels the empty ones
  };
  const Case cases[] = {
      {"Safra", Cli_pag00209::Retorno_Safra, false, 3, 5},
      {"Boston", Cli_pag00215::Retorno_Boston, false, 3, 5},
      {"Mercantil", Cli_pag00213::Retorno_Mercantil, false, 2, 5},
      {"Rural", Cli_pag00216::Retorno_Rural, false, 2, 5},
      {"Banestes", Cli_pag00214::Retorno_Banestes, true, 3, 0},
  };
  for (const Case& c : cases) {
    TestSite site;
    // A detail on line 1, a line that starts with a blank, an unknown type, a blank line.
    site.WriteFile({"1", " 1", "2", "", "9"});
    c.read(site);
    EXPECT_EQ(CountOf(site, kHeaderInvalid), 1) << c.name;
    EXPECT_EQ(CountOf(site, kInvalid), c.invalidLines) << c.name;
    EXPECT_EQ(site.confirmaEnabled, !c.lineCheckDisables) << c.name;
    // The blank line advances the gauge too: 2 bytes for its line end.
    EXPECT_EQ(site.gauge, 3 + 4 + 3 + 2 + 3) << c.name;
    // No reader leaves its last row pending.
    EXPECT_EQ(site.core.cdsRetorno.State(), plat::DataSetState::Browse) << c.name;
    const int detailRow = c.rowsKept ? 5 : 1;  // the detail on line 1 is always kept
    EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), detailRow) << c.name;
    EXPECT_EQ(site.status, "") << c.name;
  }
}

namespace banestes = Cli_pag00214::layout;

std::string BanestesDetail(const std::string& account) {
  return tools::RecordWriter(banestes::kDetail, banestes::kWidth)
      .Set("TIPO", "1")
      .Set("TPINSCRICAO", "01")
      .Set("NRINSCRICAO", "12345678000199")
      .Set("CONTA", account)
      .Set("FILIAL", "0001")
      .Set("DOCUMENTO", "0000000001")
      .Set("TPPAGAMENTO", "DOC")
      .Set("STATUS", "05");
}

const std::string kBanestesHeader =
    tools::RecordWriter(banestes::kHeader, banestes::kWidth).Set("TIPO", "0").Set("TPARQUIVO", "2").Set("CDBANCO", "021");

// Records the look-ups it answers; fails the one it is told to.
class LookupSite : public TestSite {
 public:
  std::vector<std::pair<std::string, std::string>> asked;
  std::string failingAccount;
  std::optional<std::string> AgencyOfAccount(const std::string& bank, const std::string& account) override {
    asked.emplace_back(bank, account);
    if (account == failingAccount) throw std::runtime_error("conexão perdida");
    return TestSite::AgencyOfAccount(bank, account);
  }
};

TEST(Banestes, TheAgencyIsLookedUpByTheImportsBankAndTheAccountAlignedWithZeros) {
  LookupSite site;
  site.bankCode = "21";
  site.agencies = {{"00000011441", "1077"}};
  site.WriteFile({kBanestesHeader, BanestesDetail("11441      "), BanestesDetail("99999      "),
                  tools::RecordWriter(banestes::kTrailer, banestes::kWidth).Set("TIPO", "9")});
  Cli_pag00214::Retorno_Banestes(site);

  EXPECT_EQ(site.asked, (std::vector<std::pair<std::string, std::string>>{{"021", "00000011441"},
                                                                         {"021", "00000099999"}}));
  auto& r = site.core.cdsRetorno;
  ASSERT_EQ(r.TotalRowCount(), 2);  // header and trailer rows cancelled
  EXPECT_EQ(site.Cell(0, "CDAGENCIA"), "1077");
  EXPECT_EQ(site.Cell(0, "CDCONTA"), "11441      ");  // as read
  EXPECT_EQ(site.Cell(1, "CDAGENCIA"), "");
  EXPECT_EQ(CountOf(site, "Agência não cadastrada."), 1);
  EXPECT_TRUE(site.confirmaEnabled);
}

TEST(Banestes, AFailedLookUpEndsTheReadAtItsLineAndKeepsTheRowsBefore) {
  LookupSite site;
  site.agencies = {{"00000011441", "1077"}};
  site.failingAccount = "00000022222";
  site.WriteFile({kBanestesHeader, BanestesDetail("11441"), BanestesDetail("22222"), BanestesDetail("11441")});
  try {
    Cli_pag00214::Retorno_Banestes(site);
    FAIL() << "the failure of the look-up did not end the read";
  } catch (const layouts::ReaderError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_STREQ(e.what(), "conexão perdida");
  }
  EXPECT_EQ(site.asked.size(), 2u);  // the line after it is not read
  EXPECT_EQ(site.core.cdsRetorno.TotalRowCount(), 1);
  EXPECT_EQ(site.Cell(0, "NRLANBOLPAG"), "0000000001");
}
