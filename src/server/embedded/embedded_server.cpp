/*
 * Starts the HTTP server on a thread of this process, over a database it first prepares. The
 * constructor runs in strict order: find the reference data, migrate, load, fill the demo, then
 * create the pool, bind and serve; the destructor stops the server before joining its thread. The
 * port asked for and the port in use can differ, so callers read the bound one from the object.
 */
#include "server/embedded/embedded_server.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "server/db/migrations.h"
#include "server/embedded/data_dir.h"
#include "server/db/pool.h"
#include "server/db/reference_data.h"
#include "server/demo/demo_data.h"
#include "server/http/server.h"

namespace srv {

struct EmbeddedServer::Impl {
  std::string host = "127.0.0.1", db, createdPassword;
  int port = 0;
  // Declared before the server built over it, so it is destroyed after it.
  std::unique_ptr<db::Pool> pool;
  std::unique_ptr<http::Server> server;
  std::thread thread;
};

namespace {
int g_embeddedPort = 0;
}

// Read only while an EmbeddedServer is constructed, so a later call does not move one already
// running.
void SetEmbeddedPort(int port) { g_embeddedPort = port; }

std::string DefaultEmbeddedDatabase() {
  namespace fs = std::filesystem;
  fs::path base;
#if defined(_WIN32)
  if (const char* app = std::getenv("LOCALAPPDATA")) base = fs::path(app) / "cnab-retorno";
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = fs::path(xdg) / "cnab-retorno";
  else if (const char* home = std::getenv("HOME")) base = fs::path(home) / ".local" / "share" / "cnab-retorno";
#endif
  // With none of the variables set, the data goes to the system's temporary folder.
  if (base.empty()) base = fs::temp_directory_path() / "cnab-retorno";
  fs::create_directories(base);
  return "sqlite:" + (base / "pag00200-demo.db").string();
}

EmbeddedServer::EmbeddedServer(EmbeddedOptions o) : impl_(std::make_unique<Impl>()) {
  impl_->db = o.db.empty() ? DefaultEmbeddedDatabase() : o.db;
  const std::string dataDir = FindDataDir(o.dataDir);
  {
    // This connection closes with the block, before the pool is created on the same database.
    db::Database database(impl_->db);
    db::Migrate(database);
    db::LoadReferenceData(database, dataDir);
    if (o.initDemo) {
      demo::DemoOptions demo;
      demo.password = o.demoPassword;
      if (o.fastHashes) demo.cost = auth::HashCost::Minimal;
      auto res = demo::InitDemo(database, demo);
      if (res.created) impl_->createdPassword = res.password;
    }
  }
  http::ServerConfig cfg;
  cfg.host = impl_->host;
  cfg.port = o.port >= 0 ? o.port : g_embeddedPort;  // 0: any free one, so that several copies may run
  cfg.threads = 4;
  impl_->pool = std::make_unique<db::Pool>(impl_->db, 4);
  impl_->server = std::make_unique<http::Server>(*impl_->pool, cfg);
  impl_->port = impl_->server->Bind();
  impl_->thread = std::thread([s = impl_->server.get()] { s->Run(); });
  // Waits up to about 5 s (500 turns of 10 ms) for the thread to report that it serves.
  for (int i = 0; i < 500 && !impl_->server->running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!impl_->server->running()) throw std::runtime_error("O servidor de aplicação embutido não iniciou.");
}

EmbeddedServer::~EmbeddedServer() {
  if (impl_->server) impl_->server->Stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int EmbeddedServer::Port() const { return impl_->port; }
const std::string& EmbeddedServer::Host() const { return impl_->host; }
const std::string& EmbeddedServer::Database() const { return impl_->db; }
const std::string& EmbeddedServer::CreatedPassword() const { return impl_->createdPassword; }

}  // namespace srv
