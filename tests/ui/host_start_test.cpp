// pag-host's way to a session: which password the demo uses, when the operator is asked,
// what ends the start. Fake hooks; the real ones over a live embedded server at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/env/environment.h"
#include "platform/hostdb/data_module.h"
#include "ui/host/host_start.h"

using namespace host;

namespace {

// Stands in for the embedded server and the login, and logs the calls in order so that a test can
// compare the whole sequence. The hooks capture this, so a Fake must stay in place for as long as
// its hooks are used.
struct Fake {
  // What the embedded server does: the created password when the data set is new.
  bool demoStarts = true, freshDataSet = false;
  std::string acceptedPassword = "certa";
  std::vector<std::string> calls;
  Server lastServer;
  int stopped = 0;

  HostHooks Hooks() {
    HostHooks h;
    h.startDemoServer = [this](const std::string& db, const std::string& pw, std::string& error) -> std::optional<DemoServer> {
      calls.push_back("start(" + db + "," + pw + ")");
      if (!demoStarts) {
        error = "porta ocupada";
        return std::nullopt;
      }
      // A password is created only for a new data set with none given: fresh with "" yields
      // "gerada", fresh with "certa" yields "". The port and database are the values the tests
      // look for in lastServer.
      return DemoServer{{"127.0.0.1", 4321, "sqlite:/tmp/demo.db", false, {}}, freshDataSet && pw.empty() ? "gerada" : ""};
    };
    h.authenticate = [this](const Login& l, const Server& s, std::string& error) -> std::optional<plat::Environment> {
      calls.push_back("login(" + l.operador + "," + l.senha + "," + l.filial + ")");
      // Stored before the password check, so a refused login records its server too.
      lastServer = s;
      if (l.senha != acceptedPassword) {
        error = "Operador ou senha inválidos.";
        return std::nullopt;
      }
      plat::Environment e;
      e.operador = l.operador;
      return e;
    };
    h.stopDemoServer = [this] { ++stopped; };
    return h;
  }
};

// The operator at the login dialog: each answer is a password typed, "" cancels.
struct Operator {
  // Used up from the front, one for each dialog. An exhausted list cancels just like "", so
  // repeated refusals cannot keep a test asking forever.
  std::vector<std::string> answers;
  std::vector<std::string> errorsSeen, shown;
  StartUi Ui() {
    StartUi ui;
    ui.showCreatedPassword = [this](const std::string& op, const std::string& pw) { shown.push_back(op + ":" + pw); };
    ui.askLogin = [this](Login& l, const std::string& error) {
      // One entry for each dialog, with an empty text when there is no error to show, so the size
      // is also the number of times the operator was asked.
      errorsSeen.push_back(error);
      EXPECT_TRUE(l.senha.empty()) << "the dialog never comes back with a password filled in";
      if (answers.empty() || answers.front().empty()) return false;
      l.senha = answers.front();
      answers.erase(answers.begin());
      return true;
    };
    return ui;
  }
};

// An empty password means that none was set. The login carries operator and branch, with the
// password left for Start to fill in.
StartOptions Demo(std::string password = {}) {
  StartOptions o;
  o.demo = true;
  o.demoPassword = std::move(password);
  o.login = {"DEMO", {}, "0001"};
  return o;
}

// Each row runs a full start and compares the exact hook calls, the passwords shown and the number
// of dialogs. In the last row "velha" is refused, the operator is asked once, and "certa" gets in,
// which makes one start and two logins.
TEST(HostStart, DemoPasswordComesFromTheSettingOrIsGeneratedAndShownOnce) {
  struct Case {
    const char* name;
    std::string setting;
    bool fresh;
    std::vector<std::string> typed;
    std::vector<std::string> calls, shown;
    int dialogs;
  };
  const Case cases[] = {
      {"setting given", "certa", true, {}, {"start(,certa)", "login(DEMO,certa,0001)"}, {}, 0},
      {"generated for a new data set", "", true, {}, {"start(,)", "login(DEMO,gerada,0001)"}, {"DEMO:gerada"}, 0},
      {"existing data set, none given: typed", "", false, {"certa"}, {"start(,)", "login(DEMO,certa,0001)"}, {}, 1},
      {"setting wrong: asked again", "velha", false, {"certa"},
       {"start(,velha)", "login(DEMO,velha,0001)", "login(DEMO,certa,0001)"}, {}, 1},
  };
  for (const auto& c : cases) {
    Fake fake;
    // Matches what the fake hands out: "gerada" is the valid password only in the row with a new
    // data set and no setting.
    fake.acceptedPassword = c.fresh && c.setting.empty() ? "gerada" : "certa";
    fake.freshDataSet = c.fresh;
    auto hooks = fake.Hooks();
    Operator op{c.typed, {}, {}};
    std::string failure;
    auto started = Start(Demo(c.setting), hooks, op.Ui(), failure);
    ASSERT_TRUE(started) << c.name << ": " << failure;
    EXPECT_EQ(fake.calls, c.calls) << c.name;
    EXPECT_EQ(op.shown, c.shown) << c.name;
    EXPECT_EQ(static_cast<int>(op.errorsSeen.size()), c.dialogs) << c.name;
    // The login must go to the address that the demo server returned, not to one from the options.
    EXPECT_EQ(fake.lastServer.port, 4321) << c.name;
    EXPECT_EQ(fake.lastServer.database, "sqlite:/tmp/demo.db") << c.name;
    // After a successful start the server has to keep running for the session.
    EXPECT_EQ(fake.stopped, 0) << c.name;
  }
}

TEST(HostStart, EndsWithoutASessionWhenTheOperatorGivesUpOrNobodyCanAnswer) {
  {
    Fake fake;
    auto hooks = fake.Hooks();
    // "velha" from the setting is refused, so the first dialog opens with the error; "errada" is
    // refused too, and the second dialog is cancelled by "". That gives two equal errors.
    Operator op{{"errada", ""}, {}, {}};
    // Filled beforehand to prove that Start clears the text on a cancel.
    std::string failure = "x";
    EXPECT_FALSE(Start(Demo("velha"), hooks, op.Ui(), failure));
    EXPECT_EQ(failure, "");  // cancelled: nothing more to say
    EXPECT_EQ(op.errorsSeen, (std::vector<std::string>{"Operador ou senha inválidos.", "Operador ou senha inválidos."}));
    // The server had already started, so giving up must stop it, and exactly once.
    EXPECT_EQ(fake.stopped, 1);
  }
  {
    Fake fake;
    auto hooks = fake.Hooks();
    Operator op;
    auto options = Demo();  // existing data set, no password, screenshot run
    // With nobody to answer, the refusal comes back as the failure text and no dialog is opened.
    options.unattended = true;
    std::string failure;
    EXPECT_FALSE(Start(options, hooks, op.Ui(), failure));
    EXPECT_NE(failure.find("Entrada recusada"), std::string::npos);
    EXPECT_TRUE(op.errorsSeen.empty());
  }
  {
    Fake fake;
    fake.freshDataSet = true;
    // The generated password still logs in; only its display is left out.
    fake.acceptedPassword = "gerada";
    auto hooks = fake.Hooks();
    Operator op;
    auto options = Demo();
    options.unattended = true;  // a screenshot must not catch the password
    std::string failure;
    EXPECT_TRUE(Start(options, hooks, op.Ui(), failure));
    EXPECT_TRUE(op.shown.empty());
  }
  {
    Fake fake;
    // The hook's own error ends up behind the fixed text, so the cause reaches the operator.
    fake.demoStarts = false;
    auto hooks = fake.Hooks();
    Operator op;
    std::string failure;
    EXPECT_FALSE(Start(Demo("certa"), hooks, op.Ui(), failure));
    EXPECT_EQ(failure, "O servidor de aplicação embutido não iniciou: porta ocupada");
  }
}

TEST(HostStart, WithoutDemoTheLoginGoesToTheGivenServerAndDatabase) {
  Fake fake;
  auto hooks = fake.Hooks();
  Operator op{{"certa"}, {}, {}};
  StartOptions o;
  o.serverAddress = "srv.empresa.local:8300";
  o.database = "postgresql://pag@db/pag";
  o.login = {"ANA", {}, "0002"};
  std::string failure;
  ASSERT_TRUE(Start(o, hooks, op.Ui(), failure)) << failure;
  // A single call: without demo no embedded server is started.
  EXPECT_EQ(fake.calls, std::vector<std::string>{"login(ANA,certa,0002)"});
  EXPECT_EQ(fake.lastServer.host, "srv.empresa.local");
  EXPECT_EQ(fake.lastServer.port, 8300);
  EXPECT_EQ(fake.lastServer.database, "postgresql://pag@db/pag");
  // The first dialog opens without an error, as no login has been refused yet.
  EXPECT_EQ(op.errorsSeen, std::vector<std::string>{""});

  // Without a database the start fails, and the message names the option to give.
  o.database.clear();
  EXPECT_FALSE(Start(o, hooks, op.Ui(), failure));
  EXPECT_NE(failure.find("--db"), std::string::npos);
}

TEST(HostStart, ServerAddresses) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // The port is required and must be a whole number from 1 to 65535, so "servidor:80x", 0 and
  // 65536 are refused. A scheme may be left out; http and https are accepted and stripped from the
  // host, while ftp is not.
  const Case cases[] = {{"10.0.0.7:8211", true, "10.0.0.7", 8211}, {"servidor:1", true, "servidor", 1},
                        {"https://servidor:8443", true, "servidor", 8443}, {"http://servidor:80", true, "servidor", 80},
                        {"https://servidor", false, "", 0},         {"ftp://servidor:21", false, "", 0},
                        {"servidor", false, "", 0},                {":8200", false, "", 0},
                        {"servidor:", false, "", 0},               {"servidor:80x", false, "", 0},
                        {"servidor:0", false, "", 0},              {"servidor:65536", false, "", 0}};
  for (const auto& c : cases) {
    Server s;
    EXPECT_EQ(ParseServer(c.text, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(s.host, c.host);
      EXPECT_EQ(s.port, c.port);
      // Only https makes the connection secure; a plain host:port counts as not secure, like http.
      EXPECT_EQ(s.secure, std::string(c.text).starts_with("https://")) << c.text;
    }
  }
}

// The real hooks: the demo data set is made once with a generated password, which then
// logs in; the session installs the environment and dtmDBGeral and logout takes them away.
TEST(HostHooks, DemoServerAndLoginForReal) {
  namespace fs = std::filesystem;
  // The random suffix gives each run its own directory, so the data set is really new and parallel
  // runs do not share a file.
  const fs::path dir = fs::temp_directory_path() / ("pag-host-test-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  const std::string db = "sqlite:" + (dir / "demo.db").string();
  HostHooks& hooks = Hooks();
  std::string error;
  auto first = hooks.startDemoServer(db, "", error);
  ASSERT_TRUE(first) << error;
  // Kept for the login after the restart, since the second start no longer reports it.
  const std::string generated = first->createdPassword;
  EXPECT_GE(generated.size(), 12u);
  // The first server lets go before another is started on the same database file.
  hooks.stopDemoServer();

  auto again = hooks.startDemoServer(db, "", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->createdPassword, "");  // shown only the first time
  // A data set that already exists keeps its password: a wrong one is refused and the one
  // generated by the first start is accepted.
  EXPECT_FALSE(hooks.authenticate({"DEMO", "errada", "0001"}, again->server, error));
  auto env = hooks.authenticate({"DEMO", generated, "0001"}, again->server, error);
  ASSERT_TRUE(env) << error;
  // Read through the global accessors, which shows that authenticate installed the session as well
  // as returning the environment.
  EXPECT_EQ(plat::NomeOperador(), "Operador de Demonstração");
  ASSERT_NE(plat::dtmDBGeral(), nullptr);
  EXPECT_TRUE(hooks.connections());
  // Logout comes while the server is still running; the accessors must be empty again afterwards.
  hooks.logout();
  EXPECT_EQ(plat::dtmDBGeral(), nullptr);
  EXPECT_EQ(plat::Operador(), "");
  hooks.stopDemoServer();
  // Only after the server has stopped, because an open database file cannot be deleted on every
  // platform.
  fs::remove_all(dir);
}

}  // namespace
