/*
 * Brings up the host side of a command: picks the embedded or a remote application server, settles
 * the operator's password and logs in. Open fills one HostLogin along either branch and creates
 * the session from it at the end, so both kinds of server share the password check and the error
 * handling. Problems are written to stderr and come back as an exit code.
 */
#include "cli/cli_host.h"

#include <cstdlib>
#include <iostream>

#include "cli/read_command.h"
#include "cli/user_errors.h"
#include "platform/hostdb/host_session.h"
#include "platform/net/server_address.h"
#include "server/db/database.h"
#include "server/embedded/embedded_server.h"

namespace cli {

namespace {
constexpr int kRefusedLogin = 5;
}

std::string DatabaseUrl(const std::string& db) { return srv::db::ConnectionFromOption(db); }

bool ParseHostPort(const std::string& text, std::string& host, int& port, bool& secure) {
  plat::ServerAddress a;
  // The outputs are written only after the address parses, so a false answer leaves the caller's
  // values alone.
  if (!plat::ParseServerAddress(text, a)) return false;
  host = a.host;
  port = a.port;
  secure = a.secure;
  return true;
}

CliHost::CliHost() = default;

CliHost::~CliHost() {
  // The session is dropped before the embedded server it is logged in to.
  session_.reset();
  embedded_.reset();
}

int CliHost::Open(const HostOptions& o) {
  const char* passwordVariable = o.server.empty() ? "CNAB_DEMO_PASSWORD" : "CNAB_SENHA";
  try {
    // The result is discarded: this call only checks the option, so that an unknown kind of
    // database ends as a usage error rather than a refused login.
    DatabaseUrl(o.db);
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "\n";
    return kUsage;
  }
  try {
    plat::HostLogin login;
    login.operador = o.operador;
    login.filial = o.filial;
    if (const char* pw = std::getenv(passwordVariable)) login.senha = pw;
    if (o.server.empty()) {
      srv::EmbeddedOptions eo;
      eo.db = DatabaseUrl(o.db.empty() ? srv::DefaultEmbeddedDatabase() : o.db);
      eo.demoPassword = login.senha;
      embedded_ = std::make_unique<srv::EmbeddedServer>(eo);
      // A password given by the operator wins; the created one is used only when none was set and
      // this run made the data.
      if (login.senha.empty() && !embedded_->CreatedPassword().empty()) {
        login.senha = embedded_->CreatedPassword();
        std::cerr << "Dados de demonstração criados em " << embedded_->Database() << "; senha dos operadores: "
                  << login.senha << "\nPara os próximos comandos: export CNAB_DEMO_PASSWORD='" << login.senha << "'\n";
      }
      login.serverHost = embedded_->Host();
      login.serverPort = embedded_->Port();
      login.database = embedded_->Database();
    } else {
      if (!ParseHostPort(o.server, login.serverHost, login.serverPort, login.secure)) {
        std::cerr << "Endereço do servidor inválido: " << o.server << " (use host:porta ou https://host:porta).\n";
        return kUsage;
      }
      if (o.db.empty()) {
        std::cerr << "Com --server informe também o banco das consultas com --db.\n";
        return kUsage;
      }
      login.database = DatabaseUrl(o.db);
      login.caFile = o.caFile;
      // The environment's certificate authority is only a fallback: --ca-file takes precedence.
      if (const char* ca = std::getenv("CNAB_CA_FILE"); ca && login.caFile.empty()) login.caFile = ca;
    }
    // With the embedded server this happens when the demo data already existed and no password was
    // set, since no new one was created to use instead.
    if (login.senha.empty()) {
      std::cerr << "Senha do operador " << o.operador << " não informada: defina " << passwordVariable;
      if (embedded_)
        std::cerr << " com a senha mostrada quando a base " << embedded_->Database()
                  << " foi criada (ou apague esse arquivo para criar outra base com a senha que você definir)";
      std::cerr << ".\n";
      return kRefusedLogin;
    }
    session_ = std::make_unique<plat::HostSession>(login);
  } catch (const std::exception& e) {
    std::cerr << UserMessage(e) << "\n";
    return kRefusedLogin;
  }
  return kOk;
}

}  // namespace cli
