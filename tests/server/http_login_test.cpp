// Guessing passwords: failures counted per operator and per address, growing waits that
// end, failures logged without the password; sessions ended with the operator.
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "http_fixture.h"
#include "seed.h"
#include "server/auth/auth.h"
#include "server/auth/login_throttle.h"
#include "server/auth/session_store.h"
#include "server/db/sql.h"

using namespace srvtest;
using plat::ENetError;
using Args = std::vector<nlohmann::json>;

namespace {

// The code of the refusal, or "OK".
std::string TryLogin(plat::TNetConnection& c, const std::string& oper, const std::string& pw) {
  try {
    c.Login(oper, pw);
    return "OK";
  } catch (const ENetError& e) {
    return e.code();
  }
}

TEST(LoginThrottle, WaitsGrowAfterTheFreeFailuresAndEnd) {
  srv::auth::ThrottleConfig cfg;
  cfg.freeFailures = 2;
  cfg.firstDelaySeconds = 2;
  cfg.maxDelaySeconds = 10;
  srv::auth::LoginThrottle t(cfg);
  // failures so far -> wait after the next one
  const long long expected[] = {0, 0, 2, 4, 8, 10, 10};
  for (long long want : expected) {
    t.Failed("ANA", "10.0.0.1");
    EXPECT_EQ(t.WaitSeconds("ANA", "10.0.0.9"), want);  // the operator, from anywhere
    EXPECT_EQ(t.WaitSeconds("", "10.0.0.1"), want);     // the address, for anyone
  }
  EXPECT_EQ(t.WaitSeconds("BETO", "10.0.0.9"), 0);
  srv::auth::SetClockOffsetForTests(11);
  EXPECT_EQ(t.WaitSeconds("ANA", "10.0.0.1"), 0);  // no lockout for good
  t.Failed("ANA", "10.0.0.1");
  EXPECT_EQ(t.WaitSeconds("ANA", "10.0.0.1"), 10);  // still counted: a pause does not start over
  t.Succeeded("ANA", "10.0.0.1");
  EXPECT_EQ(t.WaitSeconds("ANA", "10.0.0.1"), 0);
  srv::auth::SetClockOffsetForTests(0);
}

TEST(LoginThrottle, OldFailuresAreForgottenAndTheMemoryIsBounded) {
  srv::auth::ThrottleConfig cfg;
  cfg.freeFailures = 1;
  cfg.forgetAfterSeconds = 100;
  cfg.maxTracked = 50;
  srv::auth::LoginThrottle t(cfg);
  t.Failed("ANA", "a");
  t.Failed("ANA", "a");
  EXPECT_GT(t.WaitSeconds("ANA", ""), 0);
  srv::auth::SetClockOffsetForTests(1000);
  EXPECT_EQ(t.Failed("ANA", "a"), 1);
  for (int i = 0; i < 1000; ++i) t.Failed("X" + std::to_string(i), "b" + std::to_string(i));
  EXPECT_EQ(t.WaitSeconds("X999", ""), 0);  // the last one was its first failure
  srv::auth::SetClockOffsetForTests(0);
}

class HttpLogin : public HttpFixture {
 protected:
  void Configure(srv::http::ServerConfig& c) override {
    c.dispatch.logins.freeFailures = 3;
    c.dispatch.logins.firstDelaySeconds = 30;
  }
};

TEST_P(HttpLogin, RepeatedFailuresMakeTheOperatorWaitThenTheRightPasswordWorks) {
  auto c = Connect();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TryLogin(*c, "ANA", "chute-" + std::to_string(i)), "LOGIN_INVALIDO");
  try {
    c->Login("ANA", "senha-da-ana");
    FAIL() << "the right password went through during the wait";
  } catch (const ENetError& e) {
    EXPECT_EQ(e.code(), "LOGIN_AGUARDE");
    EXPECT_NE(std::string(e.what()).find("30 segundo(s)"), std::string::npos) << e.what();
  }
  srv::auth::SetClockOffsetForTests(31);
  EXPECT_EQ(TryLogin(*c, "ANA", "senha-da-ana"), "OK");
  // A success starts the count again.
  auto d = Connect();
  EXPECT_EQ(TryLogin(*d, "ANA", "errada"), "LOGIN_INVALIDO");
  EXPECT_EQ(TryLogin(*d, "ANA", "senha-da-ana"), "OK");
}

TEST_P(HttpLogin, OneAddressTryingManyOperatorsWaitsToo) {
  auto c = Connect();
  for (const char* who : {"ANA", "BETO", "CARLA", "DANI"}) EXPECT_EQ(TryLogin(*c, who, "123456"), "LOGIN_INVALIDO");
  EXPECT_EQ(TryLogin(*c, "BETO", "senha-do-beto"), "LOGIN_AGUARDE");
  srv::auth::SetClockOffsetForTests(31);
  EXPECT_EQ(TryLogin(*c, "BETO", "senha-do-beto"), "OK");
}

TEST_P(HttpLogin, FailuresAreLoggedWithoutThePassword) {
  std::ostringstream log;
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("teste", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
  auto c = Connect();
  TryLogin(*c, "ANA\n[falso] entrada aceita", "segredo-que-nao-vaza");
  TryLogin(*c, "ANA", "outro-segredo");
  spdlog::set_default_logger(previous);
  const std::string text = log.str();
  EXPECT_EQ(text.find("segredo"), std::string::npos) << text;
  EXPECT_NE(text.find("operador \"ANA\", endereço 127.0.0.1, 1 falha(s)"), std::string::npos) << text;
  EXPECT_EQ(text.find("ANA\n"), std::string::npos) << "a name must not start a log line of its own";
}

TEST_P(HttpLogin, DeactivatingAnOperatorEndsItsSessions) {
  auto ana = Connect("ANA", "senha-da-ana");
  auto beto = Connect("BETO", "senha-do-beto");
  srv::db::Exec(db().session(), "UPDATE OPERADOR SET IDATIVO = 'N' WHERE CDOPERADOR = 'ANA'");
  srv::db::Exec(db().session(), "UPDATE OPERADOR SET IDATIVO = 'S' WHERE CDOPERADOR = 'ANA'");
  Args none;
  EXPECT_EQ(ErrorCode(ana->Call("GetParametros", none)), "NAO_AUTENTICADO");
  EXPECT_TRUE(beto->Call("GetParametros", none)["ok"].get<bool>());
  EXPECT_TRUE(Connect("ANA", "senha-da-ana")->Call("GetParametros", none)["ok"].get<bool>());
}

// An import holds the database's write transaction for minutes; logging in, looking up and
// logging out must not wait for it.
TEST_P(HttpLogin, LoginsAndLookUpsGoOnWhileAnImportHoldsTheWriteLock) {
  srv::db::Database importer(connection());
  srv::db::WriteTransaction tx(importer);
  srv::db::Exec(importer.session(), "INSERT INTO SEQUENCIA (NMSEQUENCIA, CDCHAVE, NRULTIMO) VALUES ('IMPORTA', '01', 1)");

  auto ana = Connect("ANA", "senha-da-ana");
  Args none;
  EXPECT_TRUE(ana->Call("GetParametros", none)["ok"].get<bool>());
  ana->Close();
  srv::db::Database sessions(srv::auth::SessionConnection(connection()));
  EXPECT_EQ(Count(sessions, "SELECT COUNT(*) FROM SESSAO"), 0);  // the logout was written too

  // The import's transaction was open all along: its row is its own, and on SQLite nobody
  // else may write.
  const std::string mine = "SELECT COUNT(*) FROM SEQUENCIA WHERE NMSEQUENCIA = 'IMPORTA'";
  EXPECT_EQ(Count(importer, mine), 1);
  EXPECT_EQ(Count(db(), mine), 0);
  if (GetParam() == Backend::SQLite) {
    srv::db::Database other(connection());
    other.session() << "PRAGMA busy_timeout=0";
    EXPECT_THROW(other.session() << "BEGIN IMMEDIATE", soci::soci_error);
  }
  tx.Commit();
}

INSTANTIATE_DB_TEST(HttpLogin);

}  // namespace
