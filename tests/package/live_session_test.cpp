// The host logged in on a live server: what the screens reach through it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/env/environment.h"
#include "platform/env/server_connection.h"
#include "platform/hostdb/data_module.h"
#include "platform/hostdb/host_environment.h"
#include "platform/net/net_connection.h"
#include "platform/query/adoib_query.h"
#include "platform/query/lookup_queries.h"
#include "platform/recordset/recordset.h"
#include "platform/server_result.h"
#include "server/auth/session_store.h"
#include "server/db/sql.h"
#include "support/live_session.h"

using namespace plat;

namespace {

TEST(LiveSession, ABrowserConnectionCallsTheServerUnderTheHostsSession) {
  testsupport::LiveSession live;
  // As the browser does: its own connection, pointed at WebURL:WebPort before connecting.
  auto conn = NewServerConnection();
  // Names the server module whose methods the connection calls, here the one that offers
  // GetParametros.
  conn->ServerName = "PAG00200.rdmRetornoCNAB";
  // Runs when the connection opens, so the address is read from the environment at that moment and
  // not when the connection is created.
  conn->BeforeConnect = [](ServerConnection& c) {
    c.Host = WebURL();
    c.Port = WebPort();
  };
  conn->Open();
  ASSERT_TRUE(conn->Connected());
  // Call takes its arguments by non-const reference, so even an empty list needs a named variable.
  std::vector<nlohmann::json> none;
  RecordSet params;
  params.LoadPacket(CheckResultServ(conn->Call("GetParametros", none)));
  ASSERT_EQ(params.RecordCount(), 1);
  EXPECT_EQ(params.FieldByName("CDAJMORAPAG").AsString(), "01");
  EXPECT_EQ(params.FieldByName("CDAJUANTAUTO").AsString(), "0005");
  EXPECT_EQ(params.FieldByName("CDTPBXANTAUTO").AsString(), "08");
  conn->Close();  // the host's session outlives a screen's connection
  conn->Open();
  EXPECT_TRUE(CheckResultServ(conn->Call("GetParametros", none)).is_object());
}

// The live session sits in an inner block so that its destructor runs before the last checks,
// which expect the earlier operator back and no data module.
TEST(LiveSession, InstallsTheLoggedInEnvironmentAndPutsBackWhatWasThere) {
  Environment before;
  before.operador = "ANTES";
  SetEnvironment(before);
  {
    testsupport::LiveSession live;
    EXPECT_EQ(Operador(), "DEMO");
    EXPECT_EQ(NomeOperador(), "Operador de Demonstração");
    EXPECT_EQ(FiliProc(), "0001");
    EXPECT_EQ(WebURL(), "127.0.0.1");
    EXPECT_EQ(WebPort(), live.port());
    for (const char* filial : {"0001", "0002", "0101"}) EXPECT_GT(DataProc(filial), 0) << filial;
    // A branch that does not exist yields 0, not an error.
    EXPECT_EQ(DataProc("9999"), 0);
    EXPECT_TRUE(AcessoOperEmpresa("DEMO", "02"));
    EXPECT_FALSE(AcessoOperEmpresa("FINANCEIRO", "01"));
    EXPECT_FALSE(AcessoOperEmpresa("DEMO", "03"));
    // Access is asked of the database on each call, not remembered from the login.
    srv::db::Exec(live.db().session(), "DELETE FROM OPEREMPR WHERE CDOPERADOR = 'DEMO' AND CDEMPRESA = '02'");
    EXPECT_FALSE(AcessoOperEmpresa("DEMO", "02"));
    ASSERT_NE(dtmDBGeral(), nullptr);
    EXPECT_EQ(dtmDBGeral()->ConnectionString(), live.connection());
  }
  EXPECT_EQ(Operador(), "ANTES");
  EXPECT_EQ(dtmDBGeral(), nullptr);
  std::vector<nlohmann::json> none;
  // With the live session gone, a new connection has no server session to call under and must
  // raise.
  EXPECT_THROW(NewServerConnection()->Call("GetParametros", none), std::runtime_error);
  // The environment is global to the process, so the one set at the top is cleared for the tests
  // that follow.
  SetEnvironment({});
}

TEST(LiveSession, LookUpsRunOnTheHostsDatabase) {
  testsupport::LiveSession live;
  TADOIBQuery qryBanco(dtmDBGeral()->Session(), lookup::BancoBrowser());
  qryBanco.ParamByName("P_CDBANCO").SetAsString("237");
  qryBanco.Open();
  ASSERT_EQ(qryBanco.RecordCount(), 1u);
  EXPECT_EQ(qryBanco.FieldByName("CDBANCCNAB").AsString(), "237");
  // "Banco 422" is one the demo data added to the reference list.
  TADOIBQuery all(dtmDBGeral()->Session(), lookup::BancoImportacao());
  // A null bank code lifts the restriction to a single bank, so the query returns the whole list.
  all.ParamByName("P_CDBANCO").Clear();
  all.Open();
  std::vector<std::string> codes;
  for (all.First(); !all.Eof(); all.Next()) codes.push_back(all.FieldByName("CDBANCO").AsString());
  for (const char* demoBank : {"001", "033", "237", "341", "422", "756"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), demoBank), codes.end()) << demoBank;
  // The codes are compared as text, which matches numeric order because they are zero-padded to
  // equal width, as in 001 before 033.
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

// Refusals: nothing of the failed login stays installed.
TEST(HostSession, ARefusedLoginInstallsNothing) {
  // This valid login stays installed throughout, so each refusal can be checked to have left its
  // operator and database in place.
  testsupport::LiveSession live;
  struct Case {
    const char *name, *operador, *senha, *filial;
  };
  const Case cases[] = {
      {"wrong password", "DEMO", "errada", "0001"},
      {"unknown operator", "NINGUEM", "x", "0001"},
      {"unknown branch", "FINANCEIRO", "", "9999"},
  };
  for (const auto& c : cases) {
    // An empty senha in a case means the valid password. The unknown branch case uses it, so that
    // login gets past the password and is refused for its branch alone.
    HostLogin login{live.host(), live.port(), c.operador, *c.senha ? c.senha : live.password(), c.filial,
                    live.connection(), false, {}};
    EXPECT_ANY_THROW(HostSession{login}) << c.name;
    EXPECT_EQ(Operador(), "DEMO") << c.name;
    EXPECT_EQ(dtmDBGeral()->ConnectionString(), live.connection()) << c.name;
  }
  // Everything but the connection string is valid here, so the refusal comes from opening the
  // database and has its own exception type.
  HostLogin badDb{live.host(), live.port(), "DEMO", live.password(), "0001", "mysql://x", false, {}};
  EXPECT_THROW(HostSession{badDb}, EDataModule);
  // The refused branch's login did not leave its server session open.
  srv::db::Database sessions(srv::auth::SessionConnection(live.db().connection()));
  // The one row left is the live session's own. The logins refused for their branch and for their
  // database had valid credentials, so a session left open by either would show as an extra row.
  EXPECT_EQ(srv::db::Select(sessions.session(), "SELECT 1 AS X FROM SESSAO").size(), 1u);
}

}  // namespace
