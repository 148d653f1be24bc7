#include <thread>

#include <gtest/gtest.h>

#include "seed.h"
#include "server/db/sql.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

using namespace srvtest;
using srv::Packet;
using srv::RetornoCNAB;

namespace {

class Import : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    if (IsSkipped()) return;
    Seed(db());
  }
  nlohmann::json Validate(const std::vector<RetRow>& rows, const std::string& banco = "237") {
    RetornoCNAB svc(db(), "ANA");
    return Validated(svc.ValidaArqCNAB("01", banco, RetornoPacket(rows), nullptr, MsgPacket()));
  }
  nlohmann::json ImportRows(const nlohmann::json& validated, const std::string& banco = "237") {
    RetornoCNAB svc(db(), "ANA");
    return svc.ImportaCNAB(validated, nullptr, DadosPacket("01", "ANA", banco), MsgPacket());
  }
  long long Baixas() { return Count(db(), "SELECT COUNT(*) FROM BAIXAPAG WHERE IDESTORNADA = 'N'"); }
};

TEST_P(Import, SettlesPaidRowsRecordsTheReturnAndItsOccurrences) {
  RetRow juros{"3", "0001", "2", "90", 103.5, 3.5};
  juros.ocorr = "BWJB";
  auto res = Ok(ImportRows(Validate({{"1", "", ""}, {"2", "0001", "1"}, juros, {"4", "0001", "3", "20", 0},
                                     {"5", "0001", "77"}})));
  EXPECT_EQ(res["NRCNABPAG"], "0000000001");
  EXPECT_EQ(res["baixados"], 2);
  EXPECT_EQ(res["vinculados"], 3);

  auto& s = db().session();
  auto baixa = srv::db::Select(s, "SELECT VRPAGO, VRACRESCIMO, DSHISTORICO, CDTPBAIXAPAG, NRCNABPAG FROM BAIXAPAG"
                                  " WHERE NRLANBOLPAG = '0000000002'");
  ASSERT_EQ(baixa.size(), 1u);
  EXPECT_DOUBLE_EQ(baixa.Num(0, "VRPAGO"), 103.5);
  EXPECT_EQ(baixa.Str(0, "DSHISTORICO"), "Baixa realizada via importação CNAB. Retorno nº 0000000001");
  EXPECT_EQ(baixa.Str(0, "CDTPBAIXAPAG"), "01");
  auto ajuste = srv::db::Select(s, "SELECT CDTPAJUSTE, VRAJUSTE FROM AJUSTEBOLPAG WHERE NRLANBOLPAG = '0000000002'");
  ASSERT_EQ(ajuste.size(), 1u);
  EXPECT_EQ(ajuste.Str(0, "CDTPAJUSTE"), "AC");
  EXPECT_DOUBLE_EQ(ajuste.Num(0, "VRAJUSTE"), 3.5);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BOLETPAGAR WHERE IDSITUCNABP = '90'"), 2);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BOLETPAGAR WHERE NRLANBOLPAG = '0000000003' AND IDSITUCNABP = '20'"), 1);

  RetornoCNAB svc(db(), "ANA");
  auto boletos = Packet::Parse(Ok(svc.GetBoletoPag("01", "1")), 100);
  ASSERT_EQ(boletos.RowCount(), 3u);
  EXPECT_EQ(boletos.Str(0, "NMFANTFORN"), "Papelaria Central");
  EXPECT_EQ(boletos.Str(0, "NMTPBAIXAPAG"), "Boleto Bancário (CNAB)");
  EXPECT_EQ(boletos.Str(0, "NRBAIXAPAG"), "0000000001");
  auto erros = Packet::Parse(Ok(svc.GetErroCNABPag("0001", "2")), 100);
  ASSERT_EQ(erros.RowCount(), 2u);
  EXPECT_EQ(erros.Str(1, "CDERCNABBOLP"), "JB");
  EXPECT_EQ(erros.Str(1, "DSERRCNABP"), "JB - DOC/TED/Títulos devolvidos e estornados");
}

TEST_P(Import, ImportingTheSameFileAgainSettlesNothingNew) {
  std::vector<RetRow> file{{"1", "0001", "1"}, {"2", "0001", "2"}};
  auto first = Validate(file);
  ASSERT_TRUE(ImportRows(first)["ok"].get<bool>());
  ASSERT_EQ(Baixas(), 2);

  // Read and validated again: nothing is accepted, nothing is recorded.
  auto again = Ok(ImportRows(Validate(file)));
  EXPECT_TRUE(again["NRCNABPAG"].is_null());
  // The first validated set sent once more: refused as a whole.
  auto stale = ImportRows(first);
  EXPECT_EQ(stale["error"]["code"], "ALT_BLOQ");
  EXPECT_EQ(stale["error"]["message"], "Operação bloqueada. Documento em alteração por outro usuário.");
  EXPECT_EQ(Baixas(), 2);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
}

TEST_P(Import, TwoImportsOfTheSamePayablesAtOnceSettleThemOnce) {
  auto validated = Validate({{"1", "0001", "1"}, {"2", "0001", "2"}, {"3", "0001", "3"}});
  nlohmann::json results[2];
  std::thread t[2];
  for (int i = 0; i < 2; ++i)
    t[i] = std::thread([&, i] {
      srv::db::Database own(connection());
      RetornoCNAB svc(own, "ANA");
      results[i] = svc.ImportaCNAB(validated, nullptr, DadosPacket("01", "ANA"), MsgPacket());
    });
  for (auto& th : t) th.join();
  int ok = 0, blocked = 0;
  for (const auto& r : results) {
    if (r["ok"].get<bool>()) ++ok;
    if (!r["ok"].get<bool>() && r["error"]["code"] == "ALT_BLOQ") ++blocked;
  }
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(blocked, 1);
  EXPECT_EQ(Baixas(), 3);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
}

TEST_P(Import, AdvancePaymentUsesTheParametersAndRecordsTheDiscount) {
  auto res = Ok(ImportRows(Validate({{"1", "0001", "4", "30", 97.0}})));
  EXPECT_EQ(res["baixados"], 1);
  auto b = srv::db::Select(db().session(), "SELECT CDTPBAIXAPAG, DSHISTORICO, IDANTECIPACAO FROM BAIXAPAG");
  EXPECT_EQ(b.Str(0, "CDTPBAIXAPAG"), "02");
  EXPECT_EQ(b.Str(0, "IDANTECIPACAO"), "S");
  EXPECT_EQ(b.Str(0, "DSHISTORICO"), "Baixa realizada via importação CNAB (Antecipação). Retorno nº 0000000001");
  auto a = srv::db::Select(db().session(), "SELECT CDTPAJUSTE, VRAJUSTE FROM AJUSTEBOLPAG");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a.Str(0, "CDTPAJUSTE"), "AA");
  EXPECT_DOUBLE_EQ(a.Num(0, "VRAJUSTE"), 3.0);
}

TEST_P(Import, TheSessionsOperatorIsTheOnlyOneThatImports) {
  auto validated = Validate({{"1", "0001", "1"}});
  RetornoCNAB ana(db(), "ANA");
  auto res = ana.ImportaCNAB(validated, nullptr, DadosPacket("01", "BETO"), MsgPacket());
  EXPECT_EQ(res["error"]["code"], "OPERADOR_DIF");
  RetornoCNAB beto(db(), "BETO");
  EXPECT_EQ(beto.ImportaCNAB(validated, nullptr, DadosPacket("01", "BETO"), MsgPacket())["error"]["code"],
            "ACESSO_NEGADO");
  EXPECT_EQ(Baixas(), 0);
}

TEST_P(Import, ReversalUndoesTheSettlementsTheBankReversed) {
  ASSERT_TRUE(ImportRows(Validate({{"1", "0001", "4", "90", 101.0, 1.0}, {"2", "0001", "5"}}))["ok"].get<bool>());
  RetRow estorno{"1", "0001", "4"};
  estorno.ocorr = "JB";
  auto reversalFile = Validate({estorno, {"2", "0001", "5", "90", 100.0, 0, 0, "BW"}, {"3", "0001", "6"}});
  Packet checked = Packet::Parse(reversalFile, 10);
  EXPECT_EQ(checked.Str(0, "SITUACAO"), "N");  // settled: not imported again

  RetornoCNAB svc(db(), "ANA");
  EXPECT_EQ(Ok(svc.VerificaEstorno(reversalFile)), nlohmann::json::array({"S", "S"}));
  std::string gera = "S";
  EXPECT_EQ(Ok(svc.GeraEstorno(reversalFile, gera, "15032023", 45020, "0001", "ANA")), nlohmann::json::array({0, 1}));
  EXPECT_EQ(gera, "N");

  auto b = srv::db::Select(db().session(), "SELECT IDESTORNADA, DTESTORNO, CDTPCREDEST FROM BAIXAPAG"
                                           " WHERE NRLANBOLPAG = '0000000004'");
  EXPECT_EQ(b.Str(0, "IDESTORNADA"), "S");
  EXPECT_DOUBLE_EQ(b.Num(0, "DTESTORNO"), 45000);  // 15/03/2023, the file's date, not the processing date
  EXPECT_EQ(b.Str(0, "CDTPCREDEST"), "EST");
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM AJUSTEBOLPAG WHERE NRLANBOLPAG = '0000000004'"), 0);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BOLETPAGAR WHERE NRLANBOLPAG = '0000000004' AND IDSITUCNABP = '01'"), 1);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BAIXAPAG WHERE NRLANBOLPAG = '0000000005' AND IDESTORNADA = 'N'"), 1);

  // Nothing left to undo; the payable can be settled again by a later return.
  EXPECT_EQ(Ok(svc.VerificaEstorno(reversalFile)), nlohmann::json::array({"S", "N"}));
  EXPECT_EQ(Ok(svc.GeraEstorno(reversalFile, gera, "", 45020, "0001", "ANA")), nlohmann::json::array({0, 0}));
  EXPECT_EQ(Ok(ImportRows(Validate({{"1", "0001", "4"}})))["baixados"], 1);
}

TEST_P(Import, ReversalNeedsTheCreditTypeParameter) {
  ASSERT_TRUE(ImportRows(Validate({{"1", "0001", "4"}}))["ok"].get<bool>());
  srv::db::Exec(db().session(), "UPDATE PARAMPAG SET CDTPCREDEST = NULL");
  RetRow estorno{"1", "0001", "4"};
  estorno.ocorr = "GV";
  auto file = RetornoPacket({estorno});
  RetornoCNAB svc(db(), "ANA");
  EXPECT_EQ(Ok(svc.VerificaEstorno(file)), nlohmann::json::array({"N", "S"}));
  std::string gera = "S";
  EXPECT_FALSE(svc.GeraEstorno(file, gera, "", 45020, "0001", "ANA")["ok"].get<bool>());
  EXPECT_EQ(Baixas(), 1);
  RetornoCNAB beto(db(), "BETO");
  EXPECT_EQ(beto.VerificaEstorno(file)["error"]["code"], "ACESSO_NEGADO");
}

INSTANTIATE_DB_TEST(Import);

}  // namespace
