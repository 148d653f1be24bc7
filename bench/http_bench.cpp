// The HTTP endpoint: one call on a kept-alive connection (where a delayed acknowledgement
// would show as tens of milliseconds) and on a new connection every time.
#include <chrono>
#include <filesystem>
#include <thread>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "platform/net/net_connection.h"
#include "server/auth/auth.h"
#include "server/db/migrations.h"
#include "server/db/pool.h"
#include "server/db/reference_data.h"
#include "server/db/sql.h"
#include "server/http/server.h"

namespace {

// Runs a real server on a background thread of this process, over a newly seeded SQLite file, and
// times one call, GetParametros, through three kinds of client. Live holds the single LiveServer
// that the benchmarks share, started on first use and stopped at exit. Each benchmark logs in
// through Connect before its timing loop, so neither the start of the server nor the login is
// measured.
struct LiveServer {
  std::unique_ptr<srv::db::Pool> pool;
  std::unique_ptr<srv::http::Server> server;
  std::thread thread;
  int port = 0;

  LiveServer() {
    auto path = std::filesystem::temp_directory_path() / "cnab-http-bench.db";
    // The -wal and -shm files go with the database, since SQLite could otherwise pair an old log
    // with the new file.
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
    const std::string conn = "sqlite:" + path.string();
    {
      srv::db::Database db(conn);
      srv::db::Migrate(db);
      srv::db::LoadReferenceData(db, CNAB_DEFAULT_DATA_DIR);
      srv::db::Exec(db.session(), "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('ANA', 'Ana')");
      srv::db::Exec(db.session(), "INSERT INTO PARAMPAG (CDPARAMPAG) VALUES (1)");
      srv::auth::SetPassword(db, "ANA", "senha", srv::auth::HashCost::Minimal);
    }
    pool = std::make_unique<srv::db::Pool>(conn, 4);
    srv::http::ServerConfig cfg;
    // Port 0 lets the system choose a free port, which Bind then returns for the clients.
    cfg.port = 0;
    server = std::make_unique<srv::http::Server>(*pool, cfg);
    port = server->Bind();
    thread = std::thread([this] { server->Run(); });
    while (!server->running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~LiveServer() {
    // Stop has to come before join, which waits for Run to return.
    server->Stop();
    thread.join();
  }
  std::unique_ptr<plat::TNetConnection> Connect() {
    auto c = std::make_unique<plat::TNetConnection>();
    c->Port = port;
    c->Login("ANA", "senha");
    return c;
  }
};

LiveServer& Live() {
  static LiveServer s;
  return s;
}

void BM_KeptAliveCall(benchmark::State& state) {
  auto c = Live().Connect();
  std::vector<nlohmann::json> none;
  for (auto _ : state) benchmark::DoNotOptimize(c->Call("GetParametros", none));
}
BENCHMARK(BM_KeptAliveCall)->Unit(benchmark::kMillisecond);

void BM_CallOnANewConnection(benchmark::State& state) {
  // owner does the login and outlives the loop, because c only borrows its session token.
  auto owner = Live().Connect();
  plat::TNetConnection c;
  c.Port = Live().port;
  c.AdoptSession(owner->SessionToken(), "ANA");  // closing it then leaves the session open
  std::vector<nlohmann::json> none;
  for (auto _ : state) {
    // Closing before each call drops the previous iteration's connection, so the cost of
    // connecting is part of every measurement.
    c.Close();
    benchmark::DoNotOptimize(c.Call("GetParametros", none));
  }
}
BENCHMARK(BM_CallOnANewConnection)->Unit(benchmark::kMillisecond);

// The same call from a client that sends without delay: what the server alone costs.
void BM_KeptAliveCallNoDelayClient(benchmark::State& state) {
  auto owner = Live().Connect();
  httplib::Client c("127.0.0.1", Live().port);
  c.set_keep_alive(true);
  // Turns off Nagle's algorithm, so a small write is not held back until earlier data is
  // acknowledged.
  c.set_tcp_nodelay(true);
  c.set_bearer_token_auth(owner->SessionToken().c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(c.Post("/PAG00200.rdmRetornoCNAB/GetParametros", "{\"args\": []}", "application/json"));
}
BENCHMARK(BM_KeptAliveCallNoDelayClient)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
