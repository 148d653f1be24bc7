// GetBoletoSemRetorno: payables sent in a remittance that no return answered in time.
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

// Seed: documents 1..8 of company 01 sent in remittance 1 (Bradesco, day 44990).
class SemRetorno : public DbFixture {
 protected:
  // A skip in the base SetUp only returns from the base, so it is checked here before the database
  // is used.
  void SetUp() override {
    DbFixture::SetUp();
    if (IsSkipped()) return;
    Seed(db());
    // Document 4 is therefore still expected in the list.
    Import({{"1", "0001", "4", "20", 0}}, 44980);  // a return from before the remittance answers nothing
    // Being scheduled counts as an answer just as being paid does, so documents 1 and 2 both leave
    // the list. With 3 settled below, 4 to 8 remain.
    Import({{"1", "0001", "1"}, {"2", "0001", "2", "20", 0}}, 45000);  // paid; scheduled
    // Settled at the counter, never by a return: nothing to chase.
    srv::db::Exec(db().session(),
                  "INSERT INTO BAIXAPAG (CDFILIBAIPAG, NRBAIXAPAG, CDFILIAL, NRLANBOLPAG, CDEMPRESA, DTBAIXAPAG, VRPAGO)"
                  " VALUES ('0001', '0000009999', '0001', '0000000003', '01', 44995, 100)");
  }
  // Validates and imports the rows as one return. The fifth column of the data row is the moment
  // of import; overwriting it places the return before or after the remittance of day 44990.
  void Import(const std::vector<RetRow>& rows, double when) {
    RetornoCNAB svc(db(), "ANA");
    auto v = Validated(svc.ValidaArqCNAB("01", "237", RetornoPacket(rows), nullptr, MsgPacket()));
    auto dados = DadosPacket("01", "ANA");
    dados["rows"][0][4] = when;
    ASSERT_TRUE(svc.ImportaCNAB(v, nullptr, dados, MsgPacket())["ok"].get<bool>());
  }
  // The defaults ask as ANA for company 01, any bank, three days, seen from day 45000, which is
  // ten days after the remittance. A case names only what it changes.
  struct Ask {
    double dias = 3;
    std::string banco{};
    double ref = 45000;
    std::string empresa = "01";
    std::string oper = "ANA";
  };
  nlohmann::json Answer(const Ask& a, srv::Limits lim = {}) {
    return RetornoCNAB(db(), a.oper, lim).GetBoletoSemRetorno(a.empresa, a.dias, a.banco, a.ref);
  }
  // A refusal comes back as a single "erro:" item, so one table can hold both lists and errors.
  // Document numbers have ten characters and the last two are kept: "0000000004" gives "04".
  std::vector<std::string> Docs(const Ask& a) {
    auto res = Answer(a);
    if (!res["ok"].get<bool>()) return {"erro:" + res["error"]["code"].get<std::string>()};
    Packet p = Packet::Parse(res["result"], 1000);
    std::vector<std::string> out;
    for (std::size_t r = 0; r < p.RowCount(); ++r) out.push_back(p.Str(r, "NRLANBOLPAG").substr(8));
    return out;
  }
};

TEST_P(SemRetorno, ListsWhatNoReturnAnsweredWithinTheDays) {
  using V = std::vector<std::string>;
  const V late{"04", "05", "06", "07", "08"};
  // A payable is late when the days since the remittance exceed dias, not when they equal it. From
  // 44990 to 45000 is 10 days, so dias 9 lists it and dias 10 does not; with dias 0, reference
  // 44991 lists it and 44990 does not.
  struct Case {
    const char* name;
    Ask ask;
    V expected;
  } cases[] = {
      {"default three days", {}, late},
      {"the last day still waiting", {.dias = 9}, late},
      {"within the days: not yet late", {.dias = 10}, {}},
      {"no days", {.dias = 0, .ref = 44991}, late},
      {"sent today, no days", {.dias = 0, .ref = 44990}, {}},
      {"the remittance's bank", {.banco = "237"}, late},
      {"bank typed short and padded", {.banco = " 237 "}, late},
      {"another bank", {.banco = "341"}, {}},
      {"company code right-aligned", {.empresa = "1"}, late},
      {"the other company's own", {.empresa = "02", .oper = "BETO"}, {"50"}},
      {"company not the operator's", {.oper = "BETO"}, {"erro:ACESSO_NEGADO"}},
      {"negative days", {.dias = -1}, {"erro:ARGUMENTO_INVALIDO"}},
      {"days beyond ten years", {.dias = 3651}, {"erro:ARGUMENTO_INVALIDO"}},
      {"fractional days", {.dias = 2.5}, {"erro:ARGUMENTO_INVALIDO"}},
      {"bank not a code", {.banco = "23'"}, {"erro:ARGUMENTO_INVALIDO"}},
      {"bank too long", {.banco = "2370"}, {"erro:ARGUMENTO_INVALIDO"}},
      {"reference date before time", {.ref = -1}, {"erro:ARGUMENTO_INVALIDO"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Docs(c.ask), c.expected) << c.name;
}

TEST_P(SemRetorno, CarriesWhatTheOperatorChasesWith) {
  Packet p = Packet::Parse(Ok(Answer({})), 100);
  // Asserted first because the checks below read row 0, which is document 4.
  ASSERT_EQ(p.RowCount(), 5u);
  EXPECT_EQ(p.Str(0, "CDBANCO"), "237");
  EXPECT_EQ(p.Str(0, "NMBANCO"), "Bradesco");
  EXPECT_EQ(p.Str(0, "NRREMESSA"), "0000000001");
  EXPECT_EQ(p.Num(0, "DTREMESSA"), 44990);
  // Days from the remittance to the reference date: 45000 - 44990.
  EXPECT_EQ(p.Num(0, "NRDIAS"), 10);
  EXPECT_EQ(p.Str(0, "CDFILIAL"), "0001");
  EXPECT_EQ(p.Num(0, "DTVENBOLPAG"), 45004);
  EXPECT_EQ(p.Str(0, "NMFANTFORN"), "Rápidos");
  EXPECT_EQ(p.Num(0, "VRFINALBPAG"), 100);
}

TEST_P(SemRetorno, RowLimitIsAnErrorNotATruncation) {
  srv::Limits lim;
  // The answer has exactly five rows, so a limit of 5 still passes and 4 must give an error
  // instead of a shortened list.
  lim.maxRowsOut = 5;
  EXPECT_TRUE(Answer({}, lim)["ok"].get<bool>());
  lim.maxRowsOut = 4;
  auto res = Answer({}, lim);
  EXPECT_EQ(res["error"]["code"], "LIMITE_REGISTROS");
}

INSTANTIATE_DB_TEST(SemRetorno);

}  // namespace
