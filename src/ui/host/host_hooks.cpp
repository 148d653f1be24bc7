/*
 * Supplies the hooks through which the program logs in, runs the demo server and obtains
 * connections. The lambdas capture nothing: they share one session and one embedded server, kept
 * in function-local statics, so a later hook can end what an earlier one started. Failures derived
 * from std::exception come back as error text with an empty result.
 */
#include "ui/host/host_hooks.h"

#include <memory>

#include "platform/hostdb/host_session.h"
#include "server/db/database.h"
#include "server/embedded/embedded_server.h"

namespace host {

namespace {

std::unique_ptr<plat::HostSession>& Session() {
  static std::unique_ptr<plat::HostSession> session;
  return session;
}

std::unique_ptr<srv::EmbeddedServer>& Embedded() {
  static std::unique_ptr<srv::EmbeddedServer> server;
  return server;
}

HostHooks RealHooks() {
  HostHooks h;
  h.authenticate = [](const Login& login, const Server& server, std::string& error) -> std::optional<plat::Environment> {
    // The previous session ends before the new login is tried, so a failed login leaves no session
    // at all.
    Session().reset();
    try {
      Session() = std::make_unique<plat::HostSession>(
          plat::HostLogin{server.host, server.port, login.operador, login.senha, login.filial, server.database,
                          server.secure, server.caFile});
      return Session()->environment();
    } catch (const std::exception& e) {
      error = e.what();
      return std::nullopt;
    }
  };
  h.logout = [] { Session().reset(); };
  h.startDemoServer = [](const std::string& database, const std::string& password,
                         std::string& error) -> std::optional<DemoServer> {
    try {
      srv::EmbeddedOptions options;
      // An empty name selects the default embedded database.
      options.db = database.empty() ? srv::DefaultEmbeddedDatabase() : srv::db::ConnectionFromOption(database);
      options.demoPassword = password;
      Embedded() = std::make_unique<srv::EmbeddedServer>(options);
      return DemoServer{{Embedded()->Host(), Embedded()->Port(), Embedded()->Database(), false, {}}, Embedded()->CreatedPassword()};
    } catch (const std::exception& e) {
      error = e.what();
      return std::nullopt;
    }
  };
  h.stopDemoServer = [] { Embedded().reset(); };
  h.connections = [] { return plat::CurrentConnectionFactory(); };
  return h;
}

}  // namespace

// Returns a reference to the one shared table, so a caller that replaces a hook changes it for all
// later callers.
HostHooks& Hooks() {
  static HostHooks hooks = RealHooks();
  return hooks;
}

}  // namespace host
