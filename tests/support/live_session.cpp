/*
 * Brings up an embedded server in a new temporary directory, then logs a host session in with the
 * address, port and database the server reports. Teardown runs the other way, and the directory
 * goes last. The extra database connection is opened on first use.
 */
#include "live_session.h"

#include <filesystem>
#include <random>

#include "server/auth/auth.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

std::string FreshDirectory() {
  std::random_device rd;
  for (;;) {
    fs::path dir = fs::temp_directory_path() / ("cnab-live-" + std::to_string(rd()) + std::to_string(rd()));
    // create_directory returns false when the name already exists, so a clash draws new numbers
    // instead of sharing a directory.
    if (fs::create_directory(dir)) return dir.string();
  }
}

}  // namespace

LiveSession::LiveSession(const std::string& filial) : dir_(FreshDirectory()), password_(srv::auth::RandomPassword()) {
  try {
    srv::EmbeddedOptions options;
    options.db = "sqlite:" + (fs::path(dir_) / "live.db").string();
    options.demoPassword = password_;
    options.fastHashes = true;
    server_ = std::make_unique<srv::EmbeddedServer>(options);

    plat::HostLogin login;
    login.serverHost = server_->Host();
    login.serverPort = server_->Port();
    login.operador = operador_;
    login.senha = password_;
    login.filial = filial;
    login.database = server_->Database();
    host_ = std::make_unique<plat::HostSession>(login);
  } catch (...) {
    // No destructor runs for a constructor that throws, so the same teardown is repeated here. The
    // error_code overload keeps a failed removal from replacing the original exception.
    host_.reset();
    server_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    throw;
  }
}

LiveSession::~LiveSession() {
  // Connections close before the server, and the server before its file is removed.
  db_.reset();
  host_.reset();
  server_.reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

srv::db::Database& LiveSession::db() {
  if (!db_) db_ = std::make_unique<srv::db::Database>(server_->Database());
  return *db_;
}

}  // namespace testsupport
