/*
 * Runs ValidaArqCNAB over small returns built from RetRow and checks the verdict in SITUACAO and
 * the occurrence lines that come with it. Most tests hand their rows to Run, which builds the
 * packet, calls the service and parses both answer packets; Texts then picks the lines of one file
 * row by origin, S for the server's findings and B for the bank's codes. Each test has a freshly
 * seeded database, and some change its tables to set up their case. The last two call the service
 * directly, because they need the error answer or a packet altered by hand.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "seed.h"
#include "server/db/sql.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

using namespace srvtest;
using srv::Packet;

namespace {

class Validate : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    // A skipped run has no database, so Seed must not be reached.
    if (IsSkipped()) return;
    Seed(db());
  }
  // Validates the rows for company 01 at Bradesco; returns {retorno, ocorrencia}.
  std::pair<Packet, Packet> Run(const std::vector<RetRow>& rows, const std::string& oper = "ANA") {
    srv::RetornoCNAB svc(db(), oper);
    // Ok fails the test on an error answer, so Run suits only calls that the service accepts. The
    // company is passed short, as "1".
    auto res = Ok(svc.ValidaArqCNAB("1", "237", RetornoPacket(rows), nlohmann::json(), MsgPacket()));
    return {Packet::Parse(res.at(0), 1000), Packet::Parse(res.at(1), 1000)};
  }
  // Lines come back in packet order. linha is compared as text with CDLINHA, so it must be the
  // full ten characters; callers take it from the answer, as the "2" given to RetRow would match
  // nothing.
  static std::vector<std::string> Texts(const Packet& oc, const std::string& linha, const std::string& origem) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < oc.RowCount(); ++r)
      if (oc.Str(r, "CDLINHA") == linha && oc.Str(r, "ORIGEM") == origem) out.push_back(oc.Str(r, "DSERRCNABP"));
    return out;
  }
};

struct Case {
  const char* name;
  RetRow row;
  const char* situacao;
  const char* finding;  // expected server text, "" for none
};

TEST_P(Validate, EachRowIsJudgedAndWordedWithTheDialogsTexts) {
  // The seeded payables are 100.00 net: 100 + 5 interest matches 105 paid and 100 - 2 discount
  // matches 98, while 90 paid with no discount is refused. The scheduled row passes with 0 paid,
  // so the amounts are not held against it.
  const std::vector<Case> cases = {
      {"paid in full", {"2", "0001", "1"}, "S", ""},
      {"document typed short", {"3", "1", "2"}, "S", ""},
      {"not in the system", {"4", "0001", "77"}, "N", "Boleto não encontrado no sistema"},
      // Without access to company 02, its payable is not there: the answer does not tell whose it is.
      {"other company", {"5", "0002", "50"}, "N", "Boleto não encontrado no sistema"},
      {"no remittance", {"6", "0001", "9"}, "N", "Boleto não está ligado a uma remessa."},
      {"paid less", {"7", "0001", "3", "90", 90.0}, "N",
       "Valor nominal do boleto mais acréscimos e descontos difere do valor pago"},
      {"interest adds up", {"8", "0001", "4", "90", 105.0, 5.0}, "S", ""},
      {"discount adds up", {"9", "0001", "5", "90", 98.0, 0, 2.0}, "S", ""},
      {"other account", {"10", "0001", "6", "90", 100, 0, 0, "00", "99999", "1234"}, "N",
       "Conta corrente de débito (237) / (1234) / (99999) é diferente da conta corrente do boleto."},
      {"account with check digit", {"11", "0001", "7", "90", 100, 0, 0, "00", "0001234566", "01234"}, "S", ""},
      {"scheduled", {"12", "0001", "8", "20", 0}, "S", ""},
  };
  std::vector<RetRow> rows{{"1", "", ""}};  // a header line: no payable
  for (const auto& c : cases) rows.push_back(c.row);
  auto [ret, oc] = Run(rows);

  ASSERT_EQ(ret.RowCount(), rows.size());
  // A row without a payable gets no verdict at all, neither S nor N.
  EXPECT_TRUE(ret.IsNull(0, "SITUACAO"));
  ASSERT_EQ(ret.fields().size(), 27u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The header line takes row 0 of the answer, so case i is found at row i + 1.
    const std::size_t r = i + 1;
    EXPECT_EQ(ret.Str(r, "SITUACAO"), cases[i].situacao);
    auto texts = Texts(oc, ret.Str(r, "CDLINHA"), "S");
    // The whole list is compared, so a refused row must have exactly this one finding and no
    // second one.
    if (*cases[i].finding)
      EXPECT_EQ(texts, std::vector<std::string>{cases[i].finding});
    else
      EXPECT_TRUE(texts.empty()) << texts.front();
  }
  // Server columns of a payable found; nothing of another company's payable.
  EXPECT_EQ(ret.Str(1, "NMRAZSOCFORN"), "Papelaria Central Ltda");
  EXPECT_DOUBLE_EQ(ret.Num(1, "VRFINALBPAG"), 100.0);
  EXPECT_EQ(ret.Str(1, "CDTPBAIXAPAG"), "01");
  EXPECT_EQ(ret.Str(1, "CDREDUCONT"), "001");
  // Row 4 is the "other company" case: header, two accepted rows and the unknown document come
  // before it.
  EXPECT_TRUE(ret.IsNull(4, "NMRAZSOCFORN"));
  EXPECT_TRUE(ret.IsNull(4, "VRFINALBPAG"));
}

// Payables are read in runs of close documents and alone: every one named is found, in any
// branch, and one the file does not name is not taken for it.
TEST_P(Validate, PayablesAreFoundWhereverTheirDocumentsFall) {
  auto& s = db().session();
  // The first four characters are the branch and the document starts after the slash. All belong
  // to company 01, even those in branch 0002, so ANA may see them. As text, 000000001Z sorts
  // between 0000000019 and 0000000020, so it falls inside a range from 19 to 21.
  for (const char* k : {"0001/0000000019", "0001/0000000020", "0001/0000000021", "0001/000000001Z",
                        "0001/0000000030", "0002/0000000022", "0002/0000000024"})
    srv::db::Exec(s,
                  "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, VRNOMINAL, VRFINALBPAG,"
                  " CDREDUCONT, CDTPBAIXAPAG, NRREMESSA, IDTPBOLPAG) VALUES (:f, :d, '01', 'F1', 100, 100, '001', '01',"
                  " '0000000001', 'B')",
                  {srv::db::P("f", std::string(k, 4)), srv::db::P("d", std::string(k + 5))});
  struct Found {
    RetRow row;
    const char* tipo;  // B: the payable found; N: none
  };
  // Documents 31 and 23 were not inserted but sit beside ones that were, so a neighbour read in
  // the same run must not be taken for them.
  const std::vector<Found> cases = {
      {{"2", "0001", "1"}, "B"},  {{"3", "0001", "2"}, "B"},  {{"4", "0001", "3"}, "B"},
      {{"5", "0001", "5"}, "B"},  // a gap in the run
      {{"6", "0001", "19"}, "B"}, {{"7", "0001", "21"}, "B"},  // 20 and 1Z lie between, unnamed
      {{"8", "0001", "30"}, "B"}, {{"9", "0001", "31"}, "N"},  // alone; next to it, nothing
      {{"10", "0002", "22"}, "B"}, {{"11", "0002", "23"}, "N"}, {{"12", "0002", "24"}, "B"},  // another branch
      {{"13", "0001", "1Z"}, "B"},  // a document with a letter: alone
      {{"14", "0001", "0000000040"}, "N"},
  };
  std::vector<RetRow> rows;
  for (const auto& c : cases) rows.push_back(c.row);
  auto [ret, oc] = Run(rows);
  ASSERT_EQ(ret.RowCount(), cases.size());
  for (std::size_t r = 0; r < cases.size(); ++r)
    EXPECT_EQ(ret.Str(r, "TPREGISTRO"), cases[r].tipo) << cases[r].row.filial << "/" << cases[r].row.doc;
}

// A surcharge of a type the payable already holds is refused, whether the payable is read
// in a run or alone.
TEST_P(Validate, ASurchargeOfATypeThePayableHoldsIsRefused) {
  // AC is the surcharge type in the seeded parameters, so a surcharge on payable 3 or 7 would need
  // a type that is already there.
  for (const char* doc : {"0000000003", "0000000007"})
    srv::db::Exec(db().session(),
                  "INSERT INTO AJUSTEBOLPAG (CDFILIAL, NRLANBOLPAG, CDTPAJUSTE, VRAJUSTE, IDORIGEM)"
                  " VALUES ('0001', :d, 'AC', 1, 'M')",
                  {srv::db::P("d", doc)});
  // All four rows pay 105 with a surcharge of 5 on 100, so the amounts agree and only the stored
  // adjustment separates S from N.
  const std::vector<std::pair<RetRow, const char*>> cases = {
      {{"2", "0001", "1", "90", 105, 5}, "S"},
      {{"3", "0001", "2", "90", 105, 5}, "S"},
      {{"4", "0001", "3", "90", 105, 5}, "N"},  // end of the run 1..3
      {{"5", "0001", "7", "90", 105, 5}, "N"},  // alone
  };
  std::vector<RetRow> rows;
  for (const auto& c : cases) rows.push_back(c.first);
  auto [ret, oc] = Run(rows);
  ASSERT_EQ(ret.RowCount(), cases.size());
  for (std::size_t r = 0; r < cases.size(); ++r) {
    SCOPED_TRACE(cases[r].first.doc);
    EXPECT_EQ(ret.Str(r, "SITUACAO"), cases[r].second);
    const auto texts = Texts(oc, ret.Str(r, "CDLINHA"), "S");
    if (*cases[r].second == 'N') {
      EXPECT_EQ(texts, std::vector<std::string>{"Boleto já possui ajuste cadastrado para o tipo de ajuste parametrizado"});
    }
  }
}

TEST_P(Validate, AnotherCompanysPayableIsNamedOnlyToWhoMaySeeThatCompany) {
  // ANA starts with access to company 01 only. The row is refused before and after the grant
  // below; what changes is whether the finding names company 02.
  auto [hidden, hiddenOc] = Run({{"1", "0002", "50"}});
  EXPECT_EQ(hidden.Str(0, "TPREGISTRO"), "N");
  EXPECT_EQ(Texts(hiddenOc, hidden.Str(0, "CDLINHA"), "S"), std::vector<std::string>{"Boleto não encontrado no sistema"});

  srv::db::Exec(db().session(), "INSERT INTO OPEREMPR VALUES ('ANA', '02')");
  auto [shown, shownOc] = Run({{"1", "0002", "50"}});
  EXPECT_EQ(shown.Str(0, "SITUACAO"), "N");
  EXPECT_EQ(Texts(shownOc, shown.Str(0, "CDLINHA"), "S"),
            std::vector<std::string>{"Empresa do boleto (02) é diferente da empresa informada."});
}

TEST_P(Validate, OccurrencesAreDescribedFromTheBanksTableBeginningWithTheCode) {
  RetRow jb{"0000001234", "0001", "1"};
  // The field is read in pairs: JB, BW, a blank pair and ZZ. The blank pair gives no line, hence
  // three texts.
  jb.ocorr = "JBBW  ZZ";
  auto [ret, oc] = Run({jb});
  auto texts = Texts(oc, "0000001234", "B");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "JB - DOC/TED/Títulos devolvidos e estornados");
  EXPECT_EQ(texts[1], "BW - Pagamento efetuado");
  // For ZZ only the code and the dash are pinned, not the wording after them.
  EXPECT_EQ(texts[2].substr(0, 5), "ZZ - ");
}

TEST_P(Validate, BradescoCnab240StandardUsesFebrabanCodes) {
  // This row sets the layout of company 01 at bank 237; the same bank then has its codes worded
  // from the other table.
  srv::db::Exec(db().session(), "INSERT INTO EMPRBANC VALUES ('01', '237', '240', '2')");
  RetRow r{"1", "0001", "1"};
  r.ocorr = "BD";
  auto [ret, oc] = Run({r});
  EXPECT_EQ(Texts(oc, ret.Str(0, "CDLINHA"), "B"), std::vector<std::string>{"BD - Inclusão Efetuada com Sucesso"});
}

TEST_P(Validate, APayableIsSettledOnceEvenWhenTheFileNamesItTwice) {
  // Nothing is imported between the two rows: validation itself must remember that the first one
  // took the payable. File order decides which one wins.
  auto [ret, oc] = Run({{"1", "0001", "1"}, {"2", "0001", "1"}});
  EXPECT_EQ(ret.Str(0, "SITUACAO"), "S");
  EXPECT_EQ(ret.Str(1, "SITUACAO"), "N");
  EXPECT_EQ(Texts(oc, ret.Str(1, "CDLINHA"), "S"), std::vector<std::string>{"Boleto está ligado a uma baixa"});
}

TEST_P(Validate, MissingAdjustmentTypeRefusesAnInterestRow) {
  srv::db::Exec(db().session(), "UPDATE PARAMPAG SET CDAJACREPAG = NULL, CDAJMORAPAG = NULL, CDAJMULTAPAG = NULL");
  // The first row adds up, 100 + 5 = 105, so its refusal comes from the missing types and not from
  // the amount.
  auto [ret, oc] = Run({{"1", "0001", "4", "90", 105.0, 5.0}, {"2", "0001", "5"}});
  EXPECT_EQ(ret.Str(0, "SITUACAO"), "N");
  EXPECT_EQ(Texts(oc, ret.Str(0, "CDLINHA"), "S"), std::vector<std::string>{"Tipo de ajuste não está parametrizado"});
  EXPECT_EQ(ret.Str(1, "SITUACAO"), "S");  // no surcharge, no adjustment needed
}

TEST_P(Validate, RefusesAnotherOperatorsCompanyAndBadPackets) {
  srv::RetornoCNAB beto(db(), "BETO");
  auto denied = beto.ValidaArqCNAB("01", "237", RetornoPacket({{"1", "0001", "1"}}), nullptr, MsgPacket());
  EXPECT_FALSE(denied["ok"].get<bool>());
  EXPECT_EQ(denied["error"]["code"], "ACESSO_NEGADO");

  srv::RetornoCNAB ana(db(), "ANA");
  auto bad = RetornoPacket({{"1", "0001", "1"}});
  bad["rows"][0][2] = "cem reais";  // text in a float column
  auto res = ana.ValidaArqCNAB("01", "237", bad, nullptr, MsgPacket());
  EXPECT_EQ(res["error"]["code"], "ARGUMENTO_INVALIDO");
  // No rows are needed, since the bank code itself is refused.
  auto unknownBank = ana.ValidaArqCNAB("01", "998", RetornoPacket({}), nullptr, MsgPacket());
  EXPECT_EQ(unknownBank["error"]["code"], "BANCO_INV");
}

// The working set is moved, not copied, into the server's columns: a client's own column
// order and an extra column must read as the plain packet does.
TEST_P(Validate, TheClientsColumnOrderAndExtraColumnsReadAsThePlainPacket) {
  // One row paid in full, one with interest and one without a payable, so that empty cells are
  // moved around too.
  const std::vector<RetRow> rows = {{"1", "0001", "1"}, {"2", "0001", "4", "90", 105.0, 5.0}, {"3", "", ""}};
  nlohmann::json plain = RetornoPacket(rows);
  nlohmann::json mixed = plain;
  // Fields and cells are reversed alike and EXTRA is appended last to both, so each value stays
  // under its own name. Changing one side alone would shift the values into other columns.
  std::reverse(mixed["fields"].begin(), mixed["fields"].end());
  mixed["fields"].push_back({{"name", "EXTRA"}, {"kind", "string"}, {"size", 5}});
  for (auto& r : mixed["rows"]) {
    std::reverse(r.begin(), r.end());
    r.push_back("xyz");
  }
  srv::RetornoCNAB svc(db(), "ANA");
  const auto expected = Ok(svc.ValidaArqCNAB("01", "237", plain, nullptr, MsgPacket()));
  // Makes sure the comparison below is not between two empty answers.
  ASSERT_EQ(expected.at(0)["rows"].size(), 3u);
  // Both answer packets are compared whole, so EXTRA must not come back. The two calls share a
  // database, so this also needs the first validation to leave no trace that alters the second.
  EXPECT_EQ(Ok(svc.ValidaArqCNAB("01", "237", mixed, nullptr, MsgPacket())), expected);
}

// Without CNAB_TEST_PG the PostgreSQL half shows as skipped, not passed.
INSTANTIATE_DB_TEST(Validate);

}  // namespace
