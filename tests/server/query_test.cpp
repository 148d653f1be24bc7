/*
 * Checks the read side of the service: filter lists, message texts, and the queries for returns,
 * their payables and occurrences, company settings and bar codes. Query::SetUp seeds the database
 * and imports three returns, so the tests on that fixture start from returns 1 to 3 and write
 * their expected lists against them. Numbers runs GetCNABPag for a Filter and reduces the answer
 * to short numbers or an error mark; other tests call the service directly. ANA has access to
 * company 01 and BETO has not.
 */
#include <gtest/gtest.h>

#include "seed.h"
#include "server/db/sql.h"
#include "server/http/answer_text.h"
#include "server/service/errors.h"
#include "server/service/list_arg.h"
#include "server/service/msg_table.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

using namespace srvtest;
using srv::Packet;
using srv::RetornoCNAB;

namespace {

// Comma, semicolon and blank separate values outside quotes; inside them they belong to the value,
// and a doubled quote stands for one. Empty items and repeats vanish, so ANA,,ANA; gives a single
// value.
TEST(ListArg, FormatsTheFilterDialogMaySend) {
  struct Case {
    const char* text;
    std::vector<std::string> values;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"001", {"001"}},
      {"001,237;341", {"001", "237", "341"}},
      {"'001', '237'", {"001", "237"}},
      {"\"F 1\";\"O\"\"Brien\"", {"F 1", "O\"Brien"}},
      {"'a,b' c", {"a,b", "c"}},
      {"ANA,,ANA;", {"ANA"}},
  };
  for (const auto& c : cases) EXPECT_EQ(srv::ParseListArg(c.text), c.values) << c.text;
  EXPECT_THROW(srv::ParseListArg("'001"), srv::ListArgError);
  EXPECT_THROW(srv::ParseListArg("1,2,3", 2), srv::ListArgError);
}

TEST(MsgTable, FillsPlaceholdersAsDataOnly) {
  srv::MsgTable t = srv::MsgTable::FromPacket(Packet::Parse(MsgPacket(), 100));
  // Two values for three placeholders: the third is left empty, and %s%n appears as it was given.
  EXPECT_EQ(t.Msg("CCORR_DIF", {"237", "%s%n"}),
            "Conta corrente de débito (237) / (%s%n) / () é diferente da conta corrente do boleto.");
  EXPECT_EQ(t.Msg("NAO_HA"), "[NAO_HA]");
}

class Query : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    // A skip in the base SetUp only leaves that function, so it is checked here before the
    // database is used.
    if (IsSkipped()) return;
    Seed(db());
    // Three returns of company 01: two by ANA (days 45020 and 45021), one by CARLA (45025).
    srv::db::Exec(db().session(), "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('CARLA', 'Carla Dias')");
    srv::db::Exec(db().session(), "INSERT INTO OPEREMPR VALUES ('CARLA', '01')");
    // No payable appears in two returns, since a settled one would not be accepted again. The
    // return numbers follow the order of these calls: 1 and 2 for ANA, 3 for CARLA.
    Import("ANA", {{"1", "0001", "1"}, {"2", "0001", "6"}}, 45020.25);
    Import("ANA", {{"1", "0001", "2"}}, 45021.75);
    Import("CARLA", {{"1", "0001", "3", "20", 0}}, 45025.5);
  }
  void Import(const std::string& oper, const std::vector<RetRow>& rows, double when) {
    RetornoCNAB svc(db(), oper);
    auto v = Validated(svc.ValidaArqCNAB("01", "237", RetornoPacket(rows), nullptr, MsgPacket()));
    auto dados = DadosPacket("01", oper);
    // Cells go by field position; 4 is the return's date and time, with the time of day as the
    // fraction: 45020.25 is 06:00 on day 45020.
    dados["rows"][0][4] = when;
    ASSERT_TRUE(svc.ImportaCNAB(v, nullptr, dados, MsgPacket())["ok"].get<bool>());
  }
  // Every default means no bound, so a case names only what it filters by. Designated initializers
  // must follow the order of declaration.
  struct Filter {
    std::string ops{}, forns{}, bancos{}, docIni{}, docFin{}, tipos{}, nr{};
    double dtIni = 0, dtFin = 0, vencIni = 0, vencFin = 0, vrIni = 0, vrFin = 0;
  };
  // The filter is taken by value, so the service works on a copy and the case table stays as
  // written. A refusal comes back as a single erro: element, which cannot equal a list of digits.
  std::vector<std::string> Numbers(Filter f, const std::string& oper = "ANA") {
    RetornoCNAB svc(db(), oper);
    auto res = svc.GetCNABPag("01", f.ops, f.dtIni, f.dtFin, f.forns, f.bancos, f.docIni, f.docFin, f.vencIni,
                              f.vencFin, f.tipos, f.vrIni, f.vrFin, f.nr);
    if (!res["ok"].get<bool>()) return {"erro:" + res["error"]["code"].get<std::string>()};
    Packet p = Packet::Parse(res["result"], 1000);
    std::vector<std::string> out;
    for (std::size_t r = 0; r < p.RowCount(); ++r) out.push_back(plat_right(p.Str(r, "NRCNABPAG")));
    return out;
  }
  static std::string plat_right(const std::string& s) { return s.substr(s.size() - 1); }
};

TEST_P(Query, GetCNABPagFiltersEmptyMeansNoBound) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    Filter f;
    V expected;
  };
  // The final day counts whole: 45021 to 45021 finds the return stamped 45021.75. Supplier,
  // beneficiary bank and document are matched on the payables, and one that fits is enough to list
  // its return, as with bank 341 and return 1. Text shaped like SQL stays data: ANA) OR (1=1 is
  // split at the blanks into values that match no operator, while an open quote is an error.
  std::vector<Case> cases = {
      {"no filter", {}, {"1", "2", "3"}},
      {"one return day", {.dtIni = 45021, .dtFin = 45021}, {"2"}},
      {"from a day on", {.dtIni = 45021}, {"2", "3"}},
      {"operator list", {.ops = "'CARLA'"}, {"3"}},
      {"two operators", {.ops = "ANA;CARLA"}, {"1", "2", "3"}},
      {"supplier F2", {.forns = "F2"}, {"1", "2"}},
      {"beneficiary bank 341", {.bancos = "341"}, {"1"}},
      {"document range", {.docIni = "0000002", .docFin = "0000003"}, {"2", "3"}},
      {"due date range", {.vencIni = 45003, .vencFin = 45003}, {"3"}},
      {"settlement type", {.tipos = "1"}, {"1", "2", "3"}},
      {"value above the amounts", {.vrIni = 100.01}, {}},
      {"value range", {.vrIni = 99.995, .vrFin = 100}, {"1", "2", "3"}},
      {"return number", {.nr = "2"}, {"2"}},
      {"injection is a value", {.ops = "ANA) OR (1=1"}, {}},
      {"injection with an open quote", {.ops = "' OR 1=1 --"}, {"erro:ARGUMENTO_INVALIDO"}},
      {"injection in a quoted item", {.forns = "\"F1') OR ('1'='1\""}, {}},
      {"unclosed quote", {.bancos = "'237"}, {"erro:ARGUMENTO_INVALIDO"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers(c.f), c.expected) << c.name;
  EXPECT_EQ(Numbers({}, "BETO"), V{"erro:ACESSO_NEGADO"});
}

TEST_P(Query, GetCNABPagCarriesTheBrowserColumns) {
  RetornoCNAB svc(db(), "ANA");
  std::string o, f, b, t;
  auto p = Packet::Parse(Ok(svc.GetCNABPag("1", o, 45020, 45020, f, b, "", "", 0, 0, t, 0, 0, "")), 10);
  ASSERT_EQ(p.RowCount(), 1u);
  EXPECT_EQ(p.Str(0, "NMOPERADOR"), "Ana Souza");
  EXPECT_EQ(p.Str(0, "NMBANCO"), "Bradesco");
  EXPECT_EQ(p.Str(0, "DATANOME"), "04/04/2023 06:00 - Ana Souza");
  EXPECT_EQ(p.Str(0, "DSARQCNABPAG"), "C:\\retornos\\RET0001.TXT");
  EXPECT_EQ(p.fields().size(), 11u);
}

// Names are looked up per code: each row keeps its own operator's and bank's, and a bank
// code without a register has none (as the outer join gave).
TEST_P(Query, GetCNABPagNamesEachRowsOperatorAndBank) {
  srv::db::Exec(db().session(), "UPDATE CNABPAG SET CDBANCO = '998' WHERE NRCNABPAG = '0000000002'");
  RetornoCNAB svc(db(), "ANA");
  std::string o, f, b, t;
  auto p = Packet::Parse(Ok(svc.GetCNABPag("1", o, 0, 0, f, b, "", "", 0, 0, t, 0, 0, "")), 10);
  ASSERT_EQ(p.RowCount(), 3u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Ana Souza", "Bradesco"}, {"Ana Souza", ""}, {"Carla Dias", "Bradesco"}};
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(p.Str(r, "NMOPERADOR"), expected[r].first) << r;
    EXPECT_EQ(p.Str(r, "NMBANCO"), expected[r].second) << r;
    // Str reads a null as empty text, so IsNull is needed to tell a missing name from a blank one.
    EXPECT_EQ(p.IsNull(r, "NMBANCO"), expected[r].second.empty()) << r;
  }
}

TEST_P(Query, RowLimitIsAnErrorNotATruncation) {
  srv::Limits lim;
  lim.maxRowsOut = 2;
  RetornoCNAB svc(db(), "ANA", lim);
  std::string o, f, b, t;
  auto res = svc.GetCNABPag("01", o, 0, 0, f, b, "", "", 0, 0, t, 0, 0, "");
  EXPECT_EQ(res["error"]["code"], "LIMITE_REGISTROS");
  EXPECT_EQ(res["error"]["message"],
            "Há mais de 2 retornos para este filtro, o limite de registros de uma consulta do servidor de aplicação. "
            "Restrinja o filtro (datas, número do retorno) e consulte de novo.");

  lim.maxRowsOut = 3;  // every return: the list whole
  EXPECT_EQ(Packet::Parse(Ok(RetornoCNAB(db(), "ANA", lim).GetCNABPag("01", o, 0, 0, f, b, "", "", 0, 0, t, 0, 0, "")), 10)
                .RowCount(),
            3u);
  // Back to the value svc was built with, so the next check means 2 whether svc holds a copy of
  // lim or refers to it.
  lim.maxRowsOut = 2;

  // A return with as many payables as the limit is answered whole; one more is refused.
  EXPECT_EQ(Packet::Parse(Ok(svc.GetBoletoPag("01", "1")), 10).RowCount(), 2u);
  lim.maxRowsOut = 1;
  // Return 1 holds payables 1 and 6, one more than allowed. A single return cannot be narrowed by
  // a filter, so this message points to the server's limit instead.
  auto boletos = RetornoCNAB(db(), "ANA", lim).GetBoletoPag("01", "1");
  EXPECT_EQ(boletos["error"]["code"], "LIMITE_REGISTROS");
  EXPECT_EQ(boletos["error"]["message"],
            "Há mais de 1 boletos neste retorno, o limite de registros de uma consulta do servidor de aplicação. "
            "Peça ao administrador que aumente o limite do servidor (--max-rows).");
}

// The server writes the list from its packet; the text must be what the tree answer dumps.
TEST_P(Query, GetCNABPagTextIsTheTreeAnswersDump) {
  // Quotes, a backslash and accented letters make the two writers agree on escaping and not only
  // on structure. BETO adds the refusal, an answer without a list.
  srv::db::Exec(db().session(), "UPDATE OPERADOR SET NMOPERADOR = 'Ana \"Sou\\za\" Conceição' WHERE CDOPERADOR = 'ANA'");
  for (const char* operador : {"ANA", "BETO"}) {
    RetornoCNAB svc(db(), operador);
    std::string o, f, b, t;
    const std::string tree =
        svc.GetCNABPag("1", o, 0, 0, f, b, "", "", 0, 0, t, 0, 0, "").dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    srv::PacketAnswer answer = svc.GetCNABPagAnswer("1", o, 0, 0, f, b, "", "", 0, 0, t, 0, 0, "");
    std::string text;
    srv::http::WriteAnswer(std::move(answer.body), answer.packets, text);
    EXPECT_EQ(text, tree) << operador;
  }
}

// One row over the limit is enough. The rows all name the same payable, but the count alone
// refuses them, and no database is involved.
TEST(PacketLimit, NamesTheLimitAndWhatToDo) {
  std::vector<RetRow> rows;
  for (int i = 0; i < 1501; ++i) rows.push_back({std::to_string(i), "0001", "1"});
  try {
    Packet::Parse(RetornoPacket(rows), 1500);
    ADD_FAILURE() << "accepted";
  } catch (const srv::PacketError& e) {
    EXPECT_STREQ(e.what(),
                 "O pacote de dados tem 1.501 registros, acima do limite de 1.500 por chamada do servidor de aplicação. "
                 "Divida o arquivo de retorno em arquivos menores e importe-os um a um.");
  }
}

// GetErroCNABPag is given no company, so access has to follow from the payable asked for. An
// unknown payable gives an empty list, not an error.
TEST_P(Query, OccurrencesOfAnotherCompanysPayableAreRefused) {
  RetornoCNAB beto(db(), "BETO");
  EXPECT_EQ(beto.GetErroCNABPag("0001", "1")["error"]["code"], "ACESSO_NEGADO");
  EXPECT_EQ(beto.GetBoletoPag("01", "1")["error"]["code"], "ACESSO_NEGADO");
  RetornoCNAB ana(db(), "ANA");
  EXPECT_EQ(Packet::Parse(Ok(ana.GetErroCNABPag("0001", "99")), 10).RowCount(), 0u);
}

// GetEmprBanc answers with the bare packet and reports a refusal by throwing, while GetParametros
// comes in the envelope of ok and result that Ok opens.
TEST_P(Query, EmprBancAndParametros) {
  RetornoCNAB svc(db(), "ANA");
  EXPECT_EQ(Packet::Parse(svc.GetEmprBanc("399", "01"), 10).RowCount(), 0u);
  srv::db::Exec(db().session(), "INSERT INTO EMPRBANC VALUES ('01', '399', '266', '')");
  Packet e = Packet::Parse(svc.GetEmprBanc("399", "1"), 10);
  ASSERT_EQ(e.RowCount(), 1u);
  EXPECT_EQ(e.Str(0, "IDLAYOUTCNAB"), "266");
  EXPECT_THROW(RetornoCNAB(db(), "BETO").GetEmprBanc("399", "01"), srv::AccessDenied);

  Packet p = Packet::Parse(Ok(svc.GetParametros()), 10);
  ASSERT_EQ(p.RowCount(), 1u);
  EXPECT_EQ(p.Str(0, "CDAJACREPAG"), "AC");
  EXPECT_EQ(p.Str(0, "CDAJUANTAUTO"), "AA");
  EXPECT_EQ(p.Str(0, "CDTPBXANTAUTO"), "02");
}

// The bar code has 44 digits, 4 + 39 + 1, and belongs to payable 7. GetChaveBolCaixa needs the
// reference and the amount to agree as well: 99.0 or REF008 alone finds nothing. An empty bar code
// matches no payable, and BETO gets an empty list here, where the return queries answer
// ACESSO_NEGADO.
TEST_P(Query, BarCodeLookUps) {
  RetornoCNAB ana(db(), "ANA");
  std::string barra = "2379" + std::string(39, '0') + "7", ref = "REF007", none;
  Packet caixa = Packet::Parse(ana.GetChaveBolCaixa(ref, barra, 100.0), 10);
  ASSERT_EQ(caixa.RowCount(), 1u);
  EXPECT_EQ(caixa.Str(0, "CDFILIAL"), "0001");
  EXPECT_EQ(caixa.Str(0, "NRLANBOLPAG"), "0000000007");
  EXPECT_EQ(ref, "REF007");  // by-reference arguments come back as sent
  EXPECT_EQ(Packet::Parse(ana.GetChaveBolCaixa(ref, barra, 99.0), 10).RowCount(), 0u);
  std::string wrongRef = "REF008";
  EXPECT_EQ(Packet::Parse(ana.GetChaveBolCaixa(wrongRef, barra, 100.0), 10).RowCount(), 0u);
  EXPECT_EQ(Packet::Parse(ana.GetBolBanrisul(barra), 10).Str(0, "NRLANBOLPAG"), "0000000007");
  EXPECT_EQ(Packet::Parse(ana.GetBolBanrisul(none), 10).RowCount(), 0u);
  RetornoCNAB beto(db(), "BETO");
  EXPECT_EQ(Packet::Parse(beto.GetBolBanrisul(barra), 10).RowCount(), 0u);
}

INSTANTIATE_DB_TEST(Query);

}  // namespace
