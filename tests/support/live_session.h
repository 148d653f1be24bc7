#pragma once
// A live world for tests: the application server in this process on a fresh SQLite file
// with the demo data, the host logged in as DEMO on branch 0001 (environment, every
// screen's server connection and dtmDBGeral installed). Everything is put back when it goes.
// A scripted UI is the test's own business.
#include <memory>
#include <string>

#include "platform/hostdb/host_session.h"
#include "server/db/database.h"
#include "server/embedded/embedded_server.h"

namespace testsupport {

class LiveSession {
 public:
  // fastHashes: the demo operators' password hashes are cheap (tests only).
  explicit LiveSession(const std::string& filial = "0001");
  ~LiveSession();  // also removes the database file
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  int port() const { return server_->Port(); }
  const std::string& host() const { return server_->Host(); }
  // "sqlite:PATH" of the server's database (also dtmDBGeral's).
  const std::string& connection() const { return server_->Database(); }
  const std::string& operador() const { return operador_; }
  // The demo operators' password, random for each session.
  const std::string& password() const { return password_; }
  const plat::HostSession& hostSession() const { return *host_; }
  // A connection of its own on the same file, for setting up and checking rows.
  srv::db::Database& db();

 private:
  std::string dir_, password_, operador_ = "DEMO";
  std::unique_ptr<srv::EmbeddedServer> server_;
  std::unique_ptr<plat::HostSession> host_;
  std::unique_ptr<srv::db::Database> db_;
};

}  // namespace testsupport
