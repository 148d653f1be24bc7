/*
 * Exercises the server over real HTTP, from login to import, with logged-in TNetConnection clients
 * and once with a bare httplib client for requests the normal client would not build. The server's
 * refusals come back from Call as error codes inside the JSON answer, unless ThrowException is
 * set, while a failed Login throws. The cases lean on the seeded operators ANA and BETO, who
 * differ in the companies they may use. The last test leaves the fixture out and points the client
 * at a closed port and at a deliberately slow server.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "http_fixture.h"
#include "seed.h"
#include "server/auth/auth.h"
#include "server/auth/session_store.h"

using namespace srvtest;
using plat::ENetError;
using plat::TNetConnection;
using Args = std::vector<nlohmann::json>;

namespace {

class Http : public HttpFixture {};

TEST_P(Http, LoginAndSessions) {
  auto anon = Connect();
  try {
    anon->Login("ANA", "errada");
    FAIL();
  } catch (const ENetError& e) {
    EXPECT_EQ(e.code(), "LOGIN_INVALIDO");
  }
  EXPECT_THROW(anon->Login("NINGUEM", "x"), ENetError);
  Args none;
  EXPECT_EQ(ErrorCode(anon->Call("GetParametros", none)), "NAO_AUTENTICADO");
  anon->ThrowException = true;
  EXPECT_THROW(anon->Call("GetParametros", none), ENetError);

  auto ana = Connect("ANA", "senha-da-ana");
  EXPECT_TRUE(ana->Call("GetParametros", none)["ok"].get<bool>());
  // The offset is shared by the whole process, so it has to go back to 0 before later steps or
  // tests read the clock.
  srv::auth::SetClockOffsetForTests(3601);  // past the token's life
  EXPECT_EQ(ErrorCode(ana->Call("GetParametros", none)), "NAO_AUTENTICADO");
  srv::auth::SetClockOffsetForTests(0);
  ana->Close();  // ends the session on the server too
  // Sessions are read through a connection string of their own, derived from the main one. Zero
  // rows means that Close removed ANA's session and that the two failed logins left none behind.
  srv::db::Database sessions(srv::auth::SessionConnection(connection()));
  EXPECT_EQ(Count(sessions, "SELECT COUNT(*) FROM SESSAO"), 0);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM OPERADOR WHERE DSHASHSENHA LIKE '$argon2id$%'"), 2);
}

TEST_P(Http, CompanyAccessIsCheckedOnEveryCall) {
  auto beto = Connect("BETO", "senha-do-beto");
  // The company is the second argument here but the first in GetCNABPag, so the access check has
  // to know its position for each method.
  Args emprBanc{"237", "01"};
  EXPECT_EQ(ErrorCode(beto->Call("GetEmprBanc", emprBanc)), "ACESSO_NEGADO");
  Args filtro{"01", "", 0, 0, "", "", "", "", 0, 0, "", 0, 0, ""};
  EXPECT_EQ(ErrorCode(beto->Call("GetCNABPag", filtro)), "ACESSO_NEGADO");
  Args own{"02", "", 0, 0, "", "", "", "", 0, 0, "", 0, 0, ""};
  EXPECT_TRUE(beto->Call("GetCNABPag", own)["ok"].get<bool>());
}

TEST_P(Http, ValidateAndImportOverTheWireWithByRefArguments) {
  auto ana = Connect("ANA", "senha-da-ana");
  Args valida{"01", "237", RetornoPacket({{"1", "0001", "1"}, {"2", "0001", "2"}}), RetornoPacket({}), MsgPacket()};
  auto v = ana->Call("ValidaArqCNAB", valida);
  ASSERT_TRUE(v["ok"].get<bool>()) << v.dump();
  // The two packets returned by validation become the first two arguments of the import, so what
  // gets imported is the validated set and not the rows first sent.
  Args importa{v["result"][0], v["result"][1], DadosPacket("01", "ANA"), MsgPacket()};
  auto imp = ana->Call("ImportaCNAB", importa);
  ASSERT_TRUE(imp["ok"].get<bool>()) << imp.dump();
  EXPECT_EQ(imp["result"]["baixados"], 2);

  Args filtro{"01", "'ANA'", 0, 0, "", "", "", "", 0, 0, "", 0, 0, ""};
  auto list = ana->Call("GetCNABPag", filtro);
  // Both settled rows belong to one return, hence 1 row and not 2.
  EXPECT_EQ(list["result"]["rows"].size(), 1u);
  EXPECT_EQ(filtro[1], "'ANA'");  // by-reference argument back in place

  // The argument is 4 + 39 + 1 = 44 characters long. The rows of this answer are read from its top
  // level, not from under "result".
  Args banrisul{"2379" + std::string(39, '0') + "1"};
  auto chave = ana->Call("GetBolBanrisul", banrisul);
  EXPECT_EQ(chave["rows"][0][1], "0000000001");
}

TEST_P(Http, MalformedCallsAreAnsweredNeverCrash) {
  auto ana = Connect("ANA", "senha-da-ana");
  Args few{"01"};
  EXPECT_EQ(ErrorCode(ana->Call("GetBoletoPag", few)), "ARGUMENTOS_INVALIDOS");
  Args wrongType{"01", 5};
  EXPECT_EQ(ErrorCode(ana->Call("GetBoletoPag", wrongType)), "ARGUMENTOS_INVALIDOS");
  Args notPacket{"01", "237", "texto", RetornoPacket({}), MsgPacket()};
  EXPECT_EQ(ErrorCode(ana->Call("ValidaArqCNAB", notPacket)), "ARGUMENTOS_INVALIDOS");
  Args none;
  EXPECT_EQ(ErrorCode(ana->Call("DropTable", none)), "METODO_DESCONHECIDO");
  // 102,400 characters are too many for a method that takes no packets; such methods have a lower
  // body limit than uploads.
  Args big{"01", std::string(100 * 1024, 'x')};
  EXPECT_EQ(ErrorCode(ana->Call("GetBoletoPag", big)), "REQUISICAO_GRANDE");

  // A raw client can send truncated JSON. It borrows ANA's token so that the request gets past
  // authentication and the 400 is about the body.
  httplib::Client raw("127.0.0.1", port());
  raw.set_bearer_token_auth(ana->SessionToken().c_str());
  auto res = raw.Post("/PAG00200.rdmRetornoCNAB/GetParametros", "{\"args\": [", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_NE(res->body.find("JSON_INVALIDO"), std::string::npos);
  auto other = raw.Post("/OutroServidor.rdm/GetParametros", "{}", "application/json");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}

// The TEST_P cases above run only through this instantiation; the plain TEST below runs once,
// outside it.
INSTANTIATE_DB_TEST(Http);

TEST(NetConnection, DeadOrSlowServerIsAClearErrorNotAHang) {
  TNetConnection dead;
  dead.Host = "127.0.0.1";
  dead.Port = 1;  // nothing listens there
  Args none;
  try {
    dead.Call("GetParametros", none);
    FAIL();
  } catch (const ENetError& e) {
    // ThrowException was not set, yet Call throws: without an answer there is no JSON to carry an
    // error code.
    EXPECT_EQ(e.code(), "SEM_CONEXAO");
  }

  httplib::Server slow;
  slow.Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    res.set_content("{}", "application/json");
  });
  // Binding before the thread starts makes the port known here, while listen_after_bind blocks its
  // own thread until stop.
  int port = slow.bind_to_any_port("127.0.0.1");
  std::thread t([&] { slow.listen_after_bind(); });
  TNetConnection c;
  c.Host = "127.0.0.1";
  c.Port = port;
  c.ReadTimeoutSeconds = 1;
  auto start = std::chrono::steady_clock::now();
  try {
    c.Call("GetParametros", none);
    FAIL();
  } catch (const ENetError& e) {
    EXPECT_EQ(e.code(), "TEMPO_ESGOTADO");
  }
  // The handler answers after 2 s and the client gives up after 1 s, so anything under 1.9 s shows
  // that the time-out ended the call. The time is taken before stop and join, which may wait for
  // the sleeping handler.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
  slow.stop();
  t.join();
}

}  // namespace
