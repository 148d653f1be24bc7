#pragma once
// The host's connections to the application server, pluggable so the host builds and
// runs before the server's client is wired in.
#include <functional>
#include <optional>
#include <string>

#include "platform/env/environment.h"
#include "platform/env/server_connection.h"

namespace host {

struct Login {
  std::string operador, senha, filial;
};

struct HostHooks {
  // Checks the login against the server and answers the logged-in environment
  // (operator name, the branch's processing date, access to companies); nullopt with
  // the reason in error when refused.
  // TODO(issue 4): the server's login call. Without it every login is refused.
  std::function<std::optional<plat::Environment>(const Login&, const std::string& serverHost, int serverPort,
                                                 std::string& error)>
      authenticate;
  // Starts the embedded server of --demo (127.0.0.1, SQLite with demo data); answers its
  // port, or nullopt with the reason in error.
  // TODO(issue 4): the in-process application server.
  std::function<std::optional<int>(std::string& error)> startDemoServer;
  std::function<void()> stopDemoServer;
  // The client connection the package's screens use.
  // TODO(issue 4): TNetConnection.
  plat::ConnectionFactory connections;
};

HostHooks& Hooks();

}  // namespace host
