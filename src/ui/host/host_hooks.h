#pragma once
// The host's connections to the application server: login (server session, dtmDBGeral,
// the environment, the screens' connections) and the embedded server of --demo.
// Pluggable so a test can drive the host without a server.
#include <functional>
#include <optional>
#include <string>

#include "platform/env/environment.h"
#include "platform/env/server_connection.h"

namespace host {

struct Login {
  std::string operador, senha, filial;
};

struct Server {
  std::string host = "127.0.0.1";
  int port = 8200;
  std::string database;  // connection string of dtmDBGeral
  bool secure = false;   // HTTPS
  std::string caFile;    // with secure: the authority that signed the certificate; empty: the system's
};

struct DemoServer {
  Server server;
  // The demo operators' password when this start created the data set; empty otherwise.
  std::string createdPassword;
};

struct HostHooks {
  // Checks the login against the server, opens dtmDBGeral and installs the logged-in
  // environment and the screens' connections; nullopt with the reason in error when refused.
  std::function<std::optional<plat::Environment>(const Login&, const Server&, std::string& error)> authenticate;
  // Ends the server session of the login.
  std::function<void()> logout;
  // Starts the embedded server of --demo (127.0.0.1, SQLite with demo data) over the
  // database (empty: the default one); a blank password lets it generate one when it
  // creates the data set. nullopt with the reason in error.
  std::function<std::optional<DemoServer>(const std::string& database, const std::string& password, std::string& error)>
      startDemoServer;
  std::function<void()> stopDemoServer;
  // The client connections of the logged-in session, for the package's screens.
  std::function<plat::ConnectionFactory()> connections;
};

// The real ones unless a test replaced them.
HostHooks& Hooks();

}  // namespace host
