// GetRelatorioCNAB: an imported return's payables with what the bank said, and all their
// occurrences, in one answer; the company's access and the row limit as for GetBoletoPag.
#include <gtest/gtest.h>

#include "seed.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

using namespace srvtest;
using srv::Packet;
using srv::RetornoCNAB;

namespace {

// Each test starts with a return already imported, because GetRelatorioCNAB reports on what
// ImportaCNAB stored.
class ReportMethod : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    // GTEST_SKIP in the base leaves only the base SetUp, so without this check db() would
    // dereference a null pointer.
    if (IsSkipped()) return;
    Seed(db());
    RetornoCNAB svc(db(), "ANA");
    // Payable 1 is paid 101.50, its net 100.00 plus 1.50 of surcharge; payable 2 has nothing paid
    // and occurrence AB; payable 6 takes the defaults of RetRow.
    auto v = Validated(svc.ValidaArqCNAB(
        "01", "237",
        RetornoPacket({{"2", "0001", "1", "90", 101.5, 1.5}, {"3", "0001", "2", "01", 0, 0, 0, "AB"}, {"4", "0001", "6"}}),
        nullptr, MsgPacket()));
    ASSERT_TRUE(svc.ImportaCNAB(v, nullptr, DadosPacket("01", "ANA"), MsgPacket())["ok"].get<bool>());
  }
};

TEST_P(ReportMethod, AnswersEveryPayableAndTheOccurrencesOfTheReturn) {
  // The company goes in as "1" although the import used "01"; both must reach the same return.
  const auto result = Ok(RetornoCNAB(db(), "ANA").GetRelatorioCNAB("1", "1"));
  const Packet boletos = Packet::Parse(result.at("boletos"), 10), ocorr = Packet::Parse(result.at("ocorrencias"), 10);
  ASSERT_EQ(boletos.RowCount(), 3u);
  EXPECT_EQ(boletos.Str(0, "CDLINHA"), "0000000002");
  EXPECT_EQ(boletos.Str(0, "IDSITUCNABP"), "90");
  EXPECT_DOUBLE_EQ(boletos.Num(0, "VRPAGO"), 101.5);
  EXPECT_EQ(boletos.Str(1, "IDSITUCNABP"), "01");
  EXPECT_EQ(boletos.Str(1, "NRLANBOLPAG"), "0000000002");
  EXPECT_FALSE(boletos.Str(1, "NMRAZSOCFORN").empty());
  bool rejection = false;
  // The order of the occurrences is left open, but one single row must carry the document, the
  // code and a text.
  for (std::size_t r = 0; r < ocorr.RowCount(); ++r)
    rejection |= ocorr.Str(r, "NRLANBOLPAG") == "0000000002" && ocorr.Str(r, "CDERCNABBOLP") == "AB" &&
                 !ocorr.Str(r, "DSERRCNABP").empty();
  EXPECT_TRUE(rejection);
}

TEST_P(ReportMethod, RefusesAnotherCompanysOperatorAndMoreRowsThanTheLimit) {
  EXPECT_EQ(RetornoCNAB(db(), "BETO").GetRelatorioCNAB("01", "1")["error"]["code"], "ACESSO_NEGADO");
  srv::Limits lim;
  // The return holds three payables, so a limit of two is one short.
  lim.maxRowsOut = 2;
  EXPECT_EQ(RetornoCNAB(db(), "ANA", lim).GetRelatorioCNAB("01", "1")["error"]["code"], "LIMITE_REGISTROS");
  // A return that is not there: nothing, not an error.
  const auto none = Ok(RetornoCNAB(db(), "ANA").GetRelatorioCNAB("01", "9"));
  EXPECT_EQ(Packet::Parse(none.at("boletos"), 10).RowCount(), 0u);
}

INSTANTIATE_DB_TEST(ReportMethod);

}  // namespace
