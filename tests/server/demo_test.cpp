/*
 * Builds the demo data in a fresh database and then uses it as an operator would. The reference
 * data is loaded first, then InitDemo creates the companies, accounts, payables and operators; the
 * test logs in with the password it returned and sends one payable of each company through the
 * return validation.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "seed.h"
#include "server/auth/auth.h"
#include "server/auth/session_store.h"
#include "server/db/reference_data.h"
#include "server/demo/demo_data.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

using namespace srvtest;

namespace {

class Demo : public DbFixture {};

TEST_P(Demo, CreatesAWorkingWorldOnceWithTheGivenPassword) {
  srv::db::LoadReferenceData(db(), CNAB_SHARED_DATA_DIR);
  srv::demo::DemoOptions opt;
  opt.cost = srv::auth::HashCost::Minimal;
  opt.payablesPerBank = 3;
  auto first = srv::demo::InitDemo(db(), opt);
  ASSERT_TRUE(first.created);
  EXPECT_GE(first.password.size(), 12u);  // generated: nothing built in
  srv::db::Pool pool(connection(), 1);
  EXPECT_TRUE(srv::auth::SessionStore(pool).Login("DEMO", first.password, 60).has_value());
  // A second call finds the demo data in place and creates nothing.
  EXPECT_FALSE(srv::demo::InitDemo(db(), opt).created);

  // Joined on the bank's CNAB code, not its internal key; company 01 must have exactly one account
  // at each of the 16 banks.
  for (const char* bank : {"237", "341", "422", "151", "033", "479", "001", "399", "104", "041", "021", "389", "453",
                           "749", "748", "756"})
    EXPECT_EQ(Count(db(), std::string("SELECT COUNT(*) FROM CONTCORR C JOIN BANCO B ON B.CDBANCO = C.CDBANCO"
                                      " WHERE C.CDEMPRESA = '01' AND B.CDBANCCNAB = '") + bank + "'"),
              1)
        << bank;

  auto payables = srv::demo::ListDemoPayables(db());
  // 16 banks × 3 payables = 48, plus 3 for company 02, makes 51.
  ASSERT_EQ(payables.size(), 16u * 3 + 3);  // company 02: one a bank at Bradesco, Itaú and HSBC
  // A payable of each company validates for its operator, with a surcharge paid on top.
  for (const auto& [empresa, operador] : {std::pair{"01", "DEMO"}, std::pair{"02", "FINANCEIRO"}}) {
    auto p = std::find_if(payables.begin(), payables.end(), [&](const auto& x) { return x.empresa == empresa; });
    ASSERT_NE(p, payables.end()) << empresa;
    srv::RetornoCNAB svc(db(), operador);
    // The amount paid includes the surcharge: a payable of 100 is sent as 101.5 paid with 1.5
    // extra.
    RetRow row{"1", p->filial, p->documento, "90", p->valor + 1.5, 1.5};
    row.conta = p->conta;
    auto res = Ok(svc.ValidaArqCNAB(p->empresa, p->cdBanco, RetornoPacket({row}), nullptr, MsgPacket()));
    EXPECT_EQ(srv::Packet::Parse(res[0], 10).Str(0, "SITUACAO"), "S") << res[1].dump();
  }
}

INSTANTIATE_DB_TEST(Demo);

}  // namespace
