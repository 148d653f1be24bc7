// A client whose import outlasts its patience asks again and learns how the import ended,
// instead of reporting a failure while the server commits.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "http_fixture.h"
#include "seed.h"
#include "server/db/sql.h"

using namespace srvtest;
using Args = std::vector<nlohmann::json>;

namespace {

// Needs the full HTTP server, because the time-out and the repeated requests happen in the client
// connection.
class ImportWait : public HttpFixture {};

TEST_P(ImportWait, AClientThatStopsWaitingAsksAgainAndGetsTheFirstImport) {
  auto ana = Connect("ANA", "senha-da-ana");
  Args valida{"01", "237", RetornoPacket({{"1", "0001", "1"}, {"2", "0001", "2"}}), RetornoPacket({}), MsgPacket()};
  auto v = ana->Call("ValidaArqCNAB", valida);
  ASSERT_TRUE(v["ok"].get<bool>()) << v.dump();

  // Another writer holds the return table: the import waits for it longer than the client.
  srv::db::Database other(connection());
  // Held by pointer so that the transaction can be ended at a chosen moment, from another thread,
  // by destroying it.
  auto hold = std::make_unique<srv::db::WriteTransaction>(other);
  // On PostgreSQL an open transaction alone does not keep other writers out, so the table is
  // locked explicitly. SQLite allows one writer at a time, and the write transaction is enough.
  if (other.dialect() == srv::db::Dialect::PostgreSQL)
    srv::db::Exec(other.session(), "LOCK TABLE CNABPAG IN EXCLUSIVE MODE");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    hold.reset();
  });
  // The lock lasts 2.5 s and the client waits 1 s for an answer, so the first request has to time
  // out before the import can go on.
  ana->LongReadTimeoutSeconds = 1;
  Args importa{v["result"][0], v["result"][1], DadosPacket("01", "ANA"), MsgPacket()};
  auto imp = ana->Call("ImportaCNAB", importa);
  // Joined before the assertions: a failed ASSERT returns from the test, and destroying a joinable
  // thread would terminate the process.
  release.join();

  ASSERT_TRUE(imp["ok"].get<bool>()) << imp.dump();
  EXPECT_EQ(imp["result"]["NRCNABPAG"], "0000000001");
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
  // Two settlements for two payables: the repeated requests did not import the set again.
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BAIXAPAG"), 2);
}

TEST_P(ImportWait, AClientThatNeverGetsAnAnswerSaysTheImportMayHaveEnded) {
  auto ana = Connect("ANA", "senha-da-ana");
  Args valida{"01", "237", RetornoPacket({{"1", "0001", "1"}}), RetornoPacket({}), MsgPacket()};
  auto v = ana->Call("ValidaArqCNAB", valida);
  ASSERT_TRUE(v["ok"].get<bool>()) << v.dump();

  srv::db::Database other(connection());
  auto hold = std::make_unique<srv::db::WriteTransaction>(other);
  if (other.dialect() == srv::db::Dialect::PostgreSQL)
    srv::db::Exec(other.session(), "LOCK TABLE CNABPAG IN EXCLUSIVE MODE");
  ana->LongReadTimeoutSeconds = 1;
  // With two attempts of 1 s each and a lock that is not released meanwhile, the client must run
  // out of attempts.
  ana->ImportAttempts = 2;
  Args importa{v["result"][0], v["result"][1], DadosPacket("01", "ANA"), MsgPacket()};
  try {
    ana->Call("ImportaCNAB", importa);
    ADD_FAILURE() << "answered while the tables were held";
  } catch (const plat::ENetError& e) {
    EXPECT_EQ(e.code(), "TEMPO_ESGOTADO");
    // The error code alone reads like a plain failure, so the message has to warn that the import
    // may have gone through.
    EXPECT_NE(std::string(e.what()).find("A importação pode ter sido concluída"), std::string::npos) << e.what();
  }
  hold.reset();
  // Asked again once the server could go on: the one import, answered.
  ana->LongReadTimeoutSeconds = 60;
  // The same arguments go out again, so the server can recognise the request and answer with
  // return 0000000001 whether or not the earlier attempt has finished by then.
  auto imp = ana->Call("ImportaCNAB", importa);
  ASSERT_TRUE(imp["ok"].get<bool>()) << imp.dump();
  EXPECT_EQ(imp["result"]["NRCNABPAG"], "0000000001");
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
}

INSTANTIATE_DB_TEST(ImportWait);

}  // namespace
