/*
 * Turns the start options into a logged-in session through the hooks. The demo branch starts the
 * embedded server and tries a login itself when it has a password; the other branch only checks
 * the address and the database. Both meet in one loop, which asks for a login until one is
 * accepted, the operator gives up or the run is unattended.
 */
#include "ui/host/host_start.h"

#include "platform/net/server_address.h"

namespace host {

// server changes only once the text has parsed; its caFile and database stay as they were.
bool ParseServer(const std::string& text, Server& server) {
  plat::ServerAddress a;
  if (!plat::ParseServerAddress(text, a)) return false;
  server.host = a.host;
  server.port = a.port;
  server.secure = a.secure;
  return true;
}

std::optional<Started> Start(const StartOptions& options, HostHooks& hooks, const StartUi& ui, std::string& failure) {
  Login login = options.login;
  Server server;
  std::string error;
  std::optional<plat::Environment> env;

  if (options.demo) {
    login.senha = options.demoPassword;
    auto demo = hooks.startDemoServer(options.demoDatabase, login.senha, error);
    if (!demo) {
      failure = "O servidor de aplicação embutido não iniciou: " + error;
      return std::nullopt;
    }
    server = demo->server;
    if (login.senha.empty() && !demo->createdPassword.empty()) {
      login.senha = demo->createdPassword;
      if (!options.unattended && ui.showCreatedPassword) ui.showCreatedPassword(login.operador, login.senha);
    }
    // A data set made earlier with a password nobody gave now: the operator types it.
    if (!login.senha.empty()) env = hooks.authenticate(login, server, error);
  } else {
    // A blank address skips the parse and keeps the defaults of Server.
    if (!options.serverAddress.empty() && !ParseServer(options.serverAddress, server)) {
      failure = "Endereço do servidor inválido: " + options.serverAddress + " (use host:porta ou https://host:porta).";
      return std::nullopt;
    }
    server.caFile = options.caFile;
    if (options.database.empty()) {
      failure = "Informe o banco de dados das consultas com --db (veja --help).";
      return std::nullopt;
    }
    server.database = options.database;
  }

  // Without --demo no login was tried yet, so the first dialog opens with an empty error.
  while (!env) {
    if (options.unattended) {
      failure = "Entrada recusada: " + (error.empty() ? std::string("sem senha do operador") : error);
      break;
    }
    // A refused password is not offered again; operator and branch stay filled in.
    login.senha.clear();
    if (!ui.askLogin || !ui.askLogin(login, error)) {
      failure.clear();
      break;
    }
    env = hooks.authenticate(login, server, error);
  }
  if (!env) {
    if (hooks.stopDemoServer) hooks.stopDemoServer();
    return std::nullopt;
  }
  return Started{*env, server, login.operador, login.filial};
}

}  // namespace host
