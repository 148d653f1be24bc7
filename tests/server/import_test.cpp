/*
 * Pushes small sets of return rows through validation and then import, and reads the tables back
 * with SQL to see what was settled, linked and recorded. Validate turns RetRow values into the
 * validated packet, which goes to ImportRows or straight to RetornoCNAB::ImportaCNAB; the order
 * matters, because the import relies on the SITUACAO each row got from validation. The expected
 * return numbers count from 0000000001, so they hold only on a database without earlier returns.
 */
#include <thread>

#include <gtest/gtest.h>

#include "return_fixture.h"
#include "seed.h"
#include "server/db/sql.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

using namespace srvtest;
using srv::Packet;
using srv::RetornoCNAB;

namespace {

class Import : public ReturnFixture {};

TEST_P(Import, SettlesPaidRowsRecordsTheReturnAndItsOccurrences) {
  // The values run: line, branch, payable, situation, amount paid, surcharge. The 103.5 already
  // includes the 3.5, so the settlement shows 103.5 and the adjustment 3.5.
  RetRow juros{"3", "0001", "2", "90", 103.5, 3.5};
  juros.ocorr = "BWBD";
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
  EXPECT_EQ(erros.Str(1, "CDERCNABBOLP"), "BD");
  EXPECT_EQ(erros.Str(1, "DSERRCNABP"), "BD - Pagamento agendado");
}

// Return 1 leaves BD on payable 3 and return 2 brings BW and BD. Mixed together they would give
// three rows; two, in the order of the text BWBD, show that the earlier return is left out.
TEST_P(Import, OccurrencesOfAPayableAreThoseOfItsLatestReturn) {
  RetRow agendado{"2", "0001", "3", "20", 0};
  agendado.ocorr = "BD";
  ASSERT_TRUE(ImportRows(Validate({agendado}))["ok"].get<bool>());
  RetRow pago{"7", "0001", "3"};
  pago.ocorr = "BWBD";
  ASSERT_EQ(Ok(ImportRows(Validate({pago})))["NRCNABPAG"], "0000000002");

  RetornoCNAB svc(db(), "ANA");
  auto erros = Packet::Parse(Ok(svc.GetErroCNABPag("0001", "3")), 100);
  ASSERT_EQ(erros.RowCount(), 2u);
  EXPECT_EQ(erros.Str(0, "CDERCNABBOLP"), "BW");
  EXPECT_EQ(erros.Str(1, "CDERCNABBOLP"), "BD");
}

TEST_P(Import, ImportingTheSameFileAgainSettlesNothingNew) {
  std::vector<RetRow> file{{"1", "0001", "1"}, {"2", "0001", "2"}};
  auto first = Validate(file);
  ASSERT_TRUE(ImportRows(first)["ok"].get<bool>());
  ASSERT_EQ(Baixas(), 2);

  // Read and validated again: nothing is accepted, nothing is recorded.
  auto again = Ok(ImportRows(Validate(file)));
  // A call that accepts nothing still succeeds; the null number says that no return was created.
  EXPECT_TRUE(again["NRCNABPAG"].is_null());
  // The first validated set sent once more (a client that gave up waiting): the same
  // request, answered with the first return.
  auto repeated = Ok(ImportRows(first));
  EXPECT_EQ(repeated["NRCNABPAG"], "0000000001");
  EXPECT_EQ(repeated["repetida"], true);
  // Another set naming the same settled payables: refused as a whole.
  Packet other = Packet::Parse(first, 10);
  // Changing the line code of one accepted row gives the request another key, so it cannot be
  // answered as a repetition and runs into the payables already settled.
  other.SetStr(0, "CDLINHA", "0000000007");
  auto stale = ImportRows(other.ToJson());
  EXPECT_EQ(stale["error"]["code"], "ALT_BLOQ");
  EXPECT_EQ(stale["error"]["message"], "Operação bloqueada. Documento em alteração por outro usuário.");
  EXPECT_EQ(Baixas(), 2);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
}

// The line codes differ between the sets, 1 to 3 against 4 to 6, so the loser has another key and
// must get ALT_BLOQ, not the winner's answer marked as repeated.
TEST_P(Import, TwoImportsOfTheSamePayablesAtOnceSettleThemOnce) {
  // Two reads of the file (the same payables, not the same request).
  nlohmann::json validated[2] = {Validate({{"1", "0001", "1"}, {"2", "0001", "2"}, {"3", "0001", "3"}}),
                                 Validate({{"4", "0001", "1"}, {"5", "0001", "2"}, {"6", "0001", "3"}})};
  nlohmann::json results[2];
  std::thread t[2];
  // Each thread opens its own database, as a session must not be used by two threads at once, and
  // writes its own element of results. The index is captured by value because the loop moves on
  // while the thread runs.
  for (int i = 0; i < 2; ++i)
    t[i] = std::thread([&, i] {
      srv::db::Database own(connection());
      RetornoCNAB svc(own, "ANA");
      results[i] = svc.ImportaCNAB(validated[i], nullptr, DadosPacket("01", "ANA"), MsgPacket());
    });
  for (auto& th : t) th.join();
  int ok = 0, blocked = 0;
  // Only ALT_BLOQ counts as blocked: any other error from the loser leaves blocked at 0 and fails
  // the test.
  for (const auto& r : results) {
    if (r["ok"].get<bool>()) ++ok;
    if (!r["ok"].get<bool>() && r["error"]["code"] == "ALT_BLOQ") ++blocked;
  }
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(blocked, 1);
  EXPECT_EQ(Baixas(), 3);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
}

// Situation 30 is the advance payment: 97 paid, no surcharge and 3 kept back give one adjustment
// of 3. The types 02 and AA are the parameters' CDTPBXANTAUTO and CDAJUANTAUTO.
TEST_P(Import, AdvancePaymentUsesTheParametersAndRecordsTheDiscount) {
  // The bank declares the discount it kept back.
  auto res = Ok(ImportRows(Validate({{"1", "0001", "4", "30", 97.0, 0, 3.0}})));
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

// Two separate checks: ANA has access to the company but sends a packet that names BETO; BETO's
// packet agrees with the session, but that operator has no access to the company.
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

TEST_P(Import, SurchargeGoesToTheTypeTheParametersName) {
  // One surcharge amount in a return: the surcharge type, else interest, else fine.
  struct Case {
    const char* params;
    const char* type;
  } cases[] = {
      {"CDAJMORAPAG = 'JU', CDAJMULTAPAG = 'MU', CDAJACREPAG = 'AC'", "AC"},
      {"CDAJMORAPAG = 'JU', CDAJMULTAPAG = 'MU', CDAJACREPAG = NULL", "JU"},
      {"CDAJMORAPAG = NULL, CDAJMULTAPAG = 'MU', CDAJACREPAG = NULL", "MU"},
  };
  int doc = 0;
  // Each case settles a different payable, 1 then 2 then 3, because a settled one is not accepted
  // again. Every params text sets all three columns, so nothing is left over from the case before.
  for (const auto& c : cases) {
    srv::db::Exec(db().session(), std::string("UPDATE PARAMPAG SET ") + c.params);
    const std::string nr = std::to_string(++doc);
    ASSERT_EQ(Ok(ImportRows(Validate({{"1", "0001", nr, "90", 102.5, 2.5}})))["baixados"], 1) << c.params;
    auto a = srv::db::Select(db().session(), "SELECT CDTPAJUSTE, VRAJUSTE FROM AJUSTEBOLPAG WHERE NRLANBOLPAG = :d",
                             {srv::db::P("d", std::string(9, '0') + nr)});
    ASSERT_EQ(a.size(), 1u) << c.params;
    EXPECT_EQ(a.Str(0, "CDTPAJUSTE"), c.type) << c.params;
    EXPECT_DOUBLE_EQ(a.Num(0, "VRAJUSTE"), 2.5);
  }
}

// Situation 90 alone does not make a payable settled: without a row in BAIXAPAG, validation still
// accepts the line and the import creates the settlement.
TEST_P(Import, APayableLeftPaidWithoutASettlementIsSettledByTheReturn) {
  srv::db::Exec(db().session(), "UPDATE BOLETPAGAR SET IDSITUCNABP = '90' WHERE NRLANBOLPAG = '0000000001'");
  auto validated = Validate({{"1", "0001", "1"}});
  ASSERT_EQ(Packet::Parse(validated, 10).Str(0, "SITUACAO"), "S");
  auto res = ImportRows(validated);
  ASSERT_TRUE(res["ok"].get<bool>()) << res.dump();
  EXPECT_EQ(res["result"]["baixados"], 1);
  EXPECT_EQ(Baixas(), 1);
}

TEST_P(Import, TwoRowsOfOnePayableLeaveItAsTheLastRowSaysWithBothRowsOccurrences) {
  // Scheduled, then paid: the file tells the payable's story in order.
  RetRow agendado{"1", "0001", "3", "20", 100.0}, pago{"2", "0001", "3", "90", 100.0};
  agendado.ocorr = "BD";
  pago.ocorr = "BW";
  // A line for payable 4 stands between the two, so the rows of payable 3 are not adjacent. The
  // count is 2, one per payable: the scheduled line settles nothing although it carries 100.0.
  auto res = ImportRows(Validate({agendado, {"3", "0001", "4"}, pago}));
  ASSERT_TRUE(res["ok"].get<bool>()) << res.dump();
  EXPECT_EQ(res["result"]["baixados"], 2);

  auto& s = db().session();
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BOLETPAGAR WHERE NRLANBOLPAG = '0000000003' AND IDSITUCNABP = '90'"), 1);
  auto link = srv::db::Select(s, "SELECT CDLINHA, IDSITUCNABP, NRBAIXAPAG FROM CNABBOLPAG WHERE NRLANBOLPAG = '0000000003'");
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link.Str(0, "CDLINHA"), "0000000002");
  EXPECT_EQ(link.Str(0, "IDSITUCNABP"), "90");
  auto baixa = srv::db::Select(s, "SELECT NRBAIXAPAG FROM BAIXAPAG WHERE NRLANBOLPAG = '0000000003'");
  ASSERT_EQ(baixa.size(), 1u);
  EXPECT_EQ(baixa.Str(0, "NRBAIXAPAG"), link.Str(0, "NRBAIXAPAG"));
  auto erros = srv::db::Select(s, "SELECT NRSEQUENCIA, CDERCNABBOLP FROM ERRCNABBOLP WHERE NRLANBOLPAG = '0000000003'"
                                  " ORDER BY NRSEQUENCIA");
  ASSERT_EQ(erros.size(), 2u);
  EXPECT_EQ(erros.Str(0, "CDERCNABBOLP"), "BD");
  EXPECT_EQ(erros.Str(1, "CDERCNABBOLP"), "BW");
  // The sequence runs on across the two lines instead of starting over with the second, which
  // keeps the occurrences in file order.
  EXPECT_EQ(erros.Str(1, "NRSEQUENCIA"), "2");
}

INSTANTIATE_DB_TEST(Import);

}  // namespace
