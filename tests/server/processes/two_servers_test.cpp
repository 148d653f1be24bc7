// Two server processes on one database import the same return at the same moment.

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../seed.h"
#include "../test_db.h"
#include "server_process.h"
#include "platform/net/net_connection.h"
#include "platform/text.h"
#include "server/auth/auth.h"
#include "server/db/reusable.h"
#include "server/db/sql.h"

using namespace srvtest;

namespace {

class TwoServers : public DbFixture {};

TEST_P(TwoServers, ImportingTheSameReturnAtOnceSettlesEachPayableOnce) {
  Seed(db());
  srv::auth::SetPassword(db(), "ANA", "senha-da-ana", srv::auth::HashCost::Minimal);
  // Many rows make each import last longer, so the two are more likely to overlap.
  constexpr int kRows = 3000;
  {
    // One transaction around all the inserts, committed before the servers start, so both find
    // every payable.
    srv::db::WriteTransaction tx(db());
    using K = srv::db::Reusable::Kind;
    // Prepared once and run for each row with a new :d; the documents are numbered 1000 to 3999,
    // apart from the seed's 1 to 8.
    srv::db::Reusable ins(db().session(),
                          "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
                          " VRFINALBPAG, CDREDUCONT, CDBANCO, CDTPBAIXAPAG, NRREMESSA) VALUES ('0001', :d, '01', 'F1',"
                          " 45000, 100, 100, '001', '237', '01', '0000000001')",
                          {{"d", K::Text}});
    for (int i = 0; i < kRows; ++i) {
      ins.Text(0, plat::Ajusta(std::to_string(1000 + i), 10));
      ins.Run();
    }
    tx.Commit();
  }
  ServerProcess a(connection()), b(connection());
  ASSERT_GT(a.port(), 0);
  ASSERT_GT(b.port(), 0);

  std::vector<RetRow> rows;
  for (int i = 0; i < kRows; ++i) rows.emplace_back(std::to_string(i + 1), "0001", std::to_string(1000 + i));
  auto connect = [](int port) {
    auto c = std::make_unique<plat::TNetConnection>();
    c->Host = "127.0.0.1";
    c->Port = port;
    c->Login("ANA", "senha-da-ana");
    return c;
  };
  // Both logins and the validation are finished before the threads start, so only the two
  // ImportaCNAB calls compete.
  auto ca = connect(a.port()), cb = connect(b.port());
  std::vector<nlohmann::json> valida{"01", "237", RetornoPacket(rows), RetornoPacket({}), MsgPacket()};
  auto v = ca->Call("ValidaArqCNAB", valida);
  ASSERT_TRUE(v["ok"].get<bool>()) << v.dump().substr(0, 300);

  nlohmann::json results[2];
  // Each thread has its own connection, argument list and result slot, so the test needs no lock.
  // Both send the same validated set, which makes it one request sent twice.
  std::thread ta([&] {
    std::vector<nlohmann::json> args{v["result"][0], v["result"][1], DadosPacket("01", "ANA"), MsgPacket()};
    results[0] = ca->Call("ImportaCNAB", args);
  });
  std::thread tb([&] {
    std::vector<nlohmann::json> args{v["result"][0], v["result"][1], DadosPacket("01", "ANA"), MsgPacket()};
    results[1] = cb->Call("ImportaCNAB", args);
  });
  // The results may be read only after both threads have ended.
  ta.join();
  tb.join();
  // The same request on both: one imports, the other answers with its return.
  for (const auto& r : results) {
    // An answer without "ok" counts as a failure.
    ASSERT_TRUE(r.value("ok", false)) << r.dump();
    EXPECT_EQ(r["result"]["NRCNABPAG"], "0000000001");
  }
  // 3000 settlements and not 6000, under a single return: whichever server came second added
  // nothing.
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BAIXAPAG WHERE IDESTORNADA = 'N'"), kRows);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
}

INSTANTIATE_DB_TEST(TwoServers);

}  // namespace
