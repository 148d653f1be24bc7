// Rows by which the bank reverses a payment: never settled by the import, and undone by
// GeraEstorno only where they name the settlement a return made.
#include <gtest/gtest.h>

#include "return_fixture.h"
#include "seed.h"
#include "server/db/sql.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"

using namespace srvtest;
using srv::Packet;
using srv::RetornoCNAB;

namespace {

class Reversal : public ReturnFixture {
 protected:
  // Apart from its occurrence code the row looks like an ordinary payment, with situation 90 and
  // an amount, so the code alone has to mark it as reversed.
  static RetRow Reversed(std::string linha, std::string doc, std::string ocorr = "JB", double pago = 100.0) {
    RetRow r{std::move(linha), "0001", std::move(doc), "90", pago};
    r.ocorr = std::move(ocorr);
    return r;
  }
  // The answer is a pair of flags. The first is N when the credit type parameter is missing, and
  // the second is S when the file holds a reversal still to be dealt with.
  nlohmann::json Verifica(const nlohmann::json& file) { return Ok(RetornoCNAB(db(), "ANA").VerificaEstorno(file)); }
  // Answers a pair of counts: the reversals left to the operator, then the settlements undone. The
  // flag must be a variable because the call changes it from S to N. The file's date is day,
  // month, year (15032023 is 45000), while 45020 is the processing date, kept different so that
  // the tests can tell which of them was stored.
  nlohmann::json Gera(const nlohmann::json& file, const std::string& dataArq = "15032023") {
    std::string gera = "S";
    auto res = Ok(RetornoCNAB(db(), "ANA").GeraEstorno(file, gera, dataArq, 45020, "0001", "ANA"));
    EXPECT_EQ(gera, "N");
    return res;
  }
  // The document is compared as text, so it must be given with all ten digits.
  long long Live(const std::string& doc) {
    return Count(db(), "SELECT COUNT(*) FROM BAIXAPAG WHERE NRLANBOLPAG = '" + doc + "' AND IDESTORNADA = 'N'");
  }
};

TEST_P(Reversal, AReversedPaymentSettlesNothingAndSaysWhy) {
  // BDJB holds two codes of two letters, so JB must be found behind another code too. The fourth
  // row is an ordinary payment and shows that reversed rows do not hold up the rest of the file.
  auto validated = Validate({Reversed("1", "1", "JB"), Reversed("2", "2", "BDJB"), Reversed("3", "3", "GV"),
                             {"4", "0001", "4"}});
  Packet ret = Packet::Parse(validated, 10);
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(ret.Str(r, "SITUACAO"), "N") << r;
    EXPECT_EQ(ret.Str(r, "STERRO"), "BOL_ESTORNADO") << r;
  }
  EXPECT_EQ(ret.Str(3, "SITUACAO"), "S");

  RetornoCNAB svc(db(), "ANA");
  // Element 1 of the validation's answer is the packet of occurrences. The one reversed row gives
  // two of them, in this order: the text of the bank's code, then the server's own reason for not
  // settling.
  Packet oc = Packet::Parse(Ok(svc.ValidaArqCNAB("01", "237", RetornoPacket({Reversed("1", "1")}), nullptr,
                                                 MsgPacket()))
                                .at(1),
                            10);
  std::vector<std::string> texts;
  for (std::size_t r = 0; r < oc.RowCount(); ++r) texts.push_back(oc.Str(r, "DSERRCNABP"));
  EXPECT_EQ(texts, (std::vector<std::string>{"JB - DOC/TED/Títulos devolvidos e estornados",
                                             "Pagamento estornado pelo banco: o boleto não será baixado por este "
                                             "retorno."}));

  // Refused rows are passed over rather than failing the import: document 4 is settled, and
  // documents 1 to 3 keep situation 00.
  EXPECT_EQ(Ok(ImportRows(validated))["baixados"], 1);
  EXPECT_EQ(Baixas(), 1);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BOLETPAGAR WHERE NRLANBOLPAG IN ('0000000001', '0000000002',"
                        " '0000000003') AND IDSITUCNABP = '00'"),
            3);
  // Nothing settled, nothing to undo: the reversal question is not asked.
  EXPECT_EQ(Verifica(validated), nlohmann::json::array({"S", "N"}));
}

TEST_P(Reversal, UndoesTheSettlementItNamesOnceAndRecordsIt) {
  ASSERT_TRUE(ImportRows(Validate({{"1", "0001", "4", "90", 101.0, 1.0}, {"2", "0001", "5"}}))["ok"].get<bool>());
  // The reversal repeats the amounts of the settlement it names, 100.00 + 1.00 = 101.00, because a
  // differing amount would leave it to the operator.
  RetRow estorno = Reversed("1", "4", "JB", 101.0);
  estorno.acre = 1.0;
  // Document 5 was settled by the same return, but BW does not count as a reversal, so its
  // settlement has to survive. The file is validated and never imported, since the reversal works
  // from the rows themselves.
  auto reversalFile = Validate({estorno, {"2", "0001", "5", "90", 100.0, 0, 0, "BW"}, {"3", "0001", "6"}});
  // Being refused for settlement does not take the row out of the reversal, which is asked for
  // next.
  EXPECT_EQ(Packet::Parse(reversalFile, 10).Str(0, "SITUACAO"), "N");

  EXPECT_EQ(Verifica(reversalFile), nlohmann::json::array({"S", "S"}));
  EXPECT_EQ(Gera(reversalFile), nlohmann::json::array({0, 1}));

  auto& s = db().session();
  auto b = srv::db::Select(s, "SELECT IDESTORNADA, DTESTORNO, CDTPCREDEST, CDOPERESTORNO FROM BAIXAPAG"
                              " WHERE NRLANBOLPAG = '0000000004'");
  EXPECT_EQ(b.Str(0, "IDESTORNADA"), "S");
  EXPECT_DOUBLE_EQ(b.Num(0, "DTESTORNO"), 45000);  // 15/03/2023, the file's date, not the processing date
  EXPECT_EQ(b.Str(0, "CDTPCREDEST"), "EST");
  EXPECT_EQ(b.Str(0, "CDOPERESTORNO"), "ANA");
  auto e = srv::db::Select(s, "SELECT CDOPERADOR, NRCNABPAG, DTARQUIVO, CDLINHA, DTHRESTORNO, NRBAIXAPAG"
                              " FROM ESTORNOCNAB WHERE NRLANBOLPAG = '0000000004'");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e.Str(0, "CDOPERADOR"), "ANA");
  // This is the return that made the settlement, not the file that reverses it, which has no
  // number of its own here.
  EXPECT_EQ(e.Str(0, "NRCNABPAG"), "0000000001");
  EXPECT_DOUBLE_EQ(e.Num(0, "DTARQUIVO"), 45000);
  EXPECT_EQ(e.Str(0, "CDLINHA"), "0000000001");
  EXPECT_GT(e.Num(0, "DTHRESTORNO"), 45000);
  // The import booked the surcharge of 1.00 as an adjustment. It must go with the settlement, or a
  // later payment of the document would meet an adjustment already there.
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM AJUSTEBOLPAG WHERE NRLANBOLPAG = '0000000004'"), 0);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BOLETPAGAR WHERE NRLANBOLPAG = '0000000004' AND IDSITUCNABP = '01'"), 1);
  EXPECT_EQ(Live("0000000005"), 1);

  // The browser shows the return's payables as they are now.
  Packet boletos = Packet::Parse(Ok(RetornoCNAB(db(), "ANA").GetBoletoPag("01", "1")), 10);
  // The return still lists both payables after the reversal. Document 4 now shows 01, and document
  // 5 keeps the 90 it was settled with.
  ASSERT_EQ(boletos.RowCount(), 2u);
  EXPECT_EQ(boletos.Str(0, "NRLANBOLPAG"), "0000000004");
  EXPECT_EQ(boletos.Str(0, "IDSITUCNABP"), "01");
  EXPECT_EQ(boletos.Str(1, "IDSITUCNABP"), "90");

  // Applied once: again, nothing; paid again by a later return, the old reversal leaves it.
  EXPECT_EQ(Verifica(reversalFile), nlohmann::json::array({"S", "N"}));
  EXPECT_EQ(Gera(reversalFile), nlohmann::json::array({0, 0}));
  // The new settlement has the same document, date and amount as the old one, so the reversal row
  // would fit it as well. Only the fact that the row was already applied can keep this second
  // payment from being undone.
  EXPECT_EQ(Ok(ImportRows(Validate({{"1", "0001", "4", "90", 101.0, 1.0}})))["baixados"], 1);
  EXPECT_EQ(Verifica(reversalFile), nlohmann::json::array({"S", "N"}));
  EXPECT_EQ(Gera(reversalFile), nlohmann::json::array({0, 0}));
  EXPECT_EQ(Live("0000000004"), 1);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM ESTORNOCNAB"), 1);
}

TEST_P(Reversal, ASettlementOfAnotherPaymentIsLeftToTheOperator) {
  // Each row below misses its settlement in one respect: the first names 99.00 where 100.00 was
  // paid, the second a payment date of 45001 instead of 45000, and the third a settlement that no
  // return made.
  ASSERT_TRUE(ImportRows(Validate({{"1", "0001", "1"}, {"2", "0001", "2"}}))["ok"].get<bool>());
  // Document 3 settled on the Baixa (Pagamento) screen, not by a return.
  srv::db::Exec(db().session(),
                "INSERT INTO BAIXAPAG (CDFILIBAIPAG, NRBAIXAPAG, CDFILIAL, NRLANBOLPAG, CDEMPRESA, DTBAIXAPAG,"
                " DTPAGAMENTO, VRPAGO) VALUES ('0001', '0000000900', '0001', '0000000003', '01', 45000, 45000, 100)");
  RetRow otherDate = Reversed("2", "2");
  otherDate.dtPag = 45001;
  auto file = RetornoPacket({Reversed("1", "1", "JB", 99.0), otherDate, Reversed("3", "3")});
  // The question is still asked, because there are reversals to report even though none of them
  // can be applied.
  EXPECT_EQ(Verifica(file), nlohmann::json::array({"S", "S"}));
  // Rows that do not fit are counted and left alone, so all three settlements stand and no
  // reversal is recorded.
  EXPECT_EQ(Gera(file), nlohmann::json::array({3, 0}));
  EXPECT_EQ(Baixas(), 3);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM ESTORNOCNAB"), 0);
}

TEST_P(Reversal, TheServersRecordsOfTheSettlementDecideNotTheRowsCodes) {
  // Documents 1 to 3 settled by one Bradesco return, with the bank's numbers of the payments.
  std::vector<RetRow> paid{{"1", "0001", "1"}, {"2", "0001", "2"}, {"3", "0001", "3"}};
  // Document 1 gets 000123451, document 2 gets 000123452 and document 3 gets 000123453.
  for (auto& r : paid) r.nossoNumero = "00012345" + r.doc;
  ASSERT_TRUE(ImportRows(Validate(paid))["ok"].get<bool>());
  // Document 2's settlement recorded as an Itau return's.
  srv::db::Exec(db().session(), "INSERT INTO CNABPAG (CDEMPRESA, NRCNABPAG, IDTIPCNABPAG, DTCNABPAG, CDOPERADOR,"
                                " CDBANCO) VALUES ('01', '0000000099', '1', 45000, 'ANA', '341')");
  // The settlement now points to a return of bank 341, while its payable, amount, date and payment
  // number stay as they were.
  srv::db::Exec(db().session(), "UPDATE BAIXAPAG SET NRCNABPAG = '0000000099' WHERE NRLANBOLPAG = '0000000002'");

  // One row has the wrong payment number, and one has the right number but a settlement recorded
  // under another bank. The third differs in leading zeros alone, so it is the one to be undone.
  RetRow otherNumber = Reversed("1", "1"), otherBank = Reversed("2", "2"), same = Reversed("3", "3");
  otherNumber.nossoNumero = "000999991";
  otherBank.nossoNumero = "000123452";
  same.nossoNumero = "12345" "3";  // leading zeros aside, the number the payment had
  auto file = RetornoPacket({otherNumber, otherBank, same});
  EXPECT_EQ(Gera(file), nlohmann::json::array({2, 1}));
  EXPECT_EQ(Live("0000000001"), 1);
  EXPECT_EQ(Live("0000000002"), 1);
  EXPECT_EQ(Live("0000000003"), 0);
}

TEST_P(Reversal, NeedsTheCreditTypeParameterAndTheCompany) {
  ASSERT_TRUE(ImportRows(Validate({{"1", "0001", "4"}}))["ok"].get<bool>());
  srv::db::Exec(db().session(), "UPDATE PARAMPAG SET CDTPCREDEST = NULL");
  auto file = RetornoPacket({Reversed("1", "4", "GV")});
  RetornoCNAB svc(db(), "ANA");
  // The row names document 4's settlement, hence the S in second place; the missing parameter
  // shows in the first.
  EXPECT_EQ(Ok(svc.VerificaEstorno(file)), nlohmann::json::array({"N", "S"}));
  std::string gera = "S";
  EXPECT_FALSE(svc.GeraEstorno(file, gera, "", 45020, "0001", "ANA")["ok"].get<bool>());
  // The refused call must leave the settlement standing.
  EXPECT_EQ(Baixas(), 1);
  RetornoCNAB beto(db(), "BETO");
  // BETO works for company 02, and the file names a payable of company 01's branch, so he is
  // refused before learning anything about it.
  EXPECT_EQ(beto.VerificaEstorno(file)["error"]["code"], "ACESSO_NEGADO");
}

INSTANTIATE_DB_TEST(Reversal);

}  // namespace
