#pragma once
// The host's login, shared by pag-host and the tests' live session: the server checks the
// password and opens a session; the host opens dtmDBGeral, loads the environment and
// points every screen's server connection at that session.
#include <memory>
#include <string>

#include "platform/env/environment.h"
#include "platform/env/server_connection.h"
#include "platform/net/net_server_connection.h"

namespace plat {

class TDataModule;
class TNetConnection;

struct HostLogin {
  std::string serverHost = "127.0.0.1";
  int serverPort = 0;
  std::string operador, senha, filial;
  std::string database;  // connection string of dtmDBGeral
  bool secure = false;   // HTTPS to the server
  std::string caFile;    // with secure: the authority that signed its certificate; empty: the system's
};

class HostSession {
 public:
  // Throws ENetError when the server refuses the operator or cannot be reached,
  // EDataModule when the database does not open, EHostLogin for an unknown branch.
  // Nothing is installed unless all of it succeeds.
  explicit HostSession(const HostLogin& login);
  // Ends the server session and puts back the environment, the connection factory and
  // dtmDBGeral that were there before.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  const Environment& environment() const { return env_; }
  const NetSession& session() const { return session_; }
  const std::string& database() const { return database_; }

 private:
  std::unique_ptr<TNetConnection> net_;
  Environment env_, previousEnv_;
  ConnectionFactory previousFactory_;
  std::unique_ptr<TDataModule> previousDb_;
  NetSession session_;
  std::string database_;
};

}  // namespace plat
