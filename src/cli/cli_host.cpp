#include "cli/cli_host.h"

#include <cstdlib>
#include <iostream>

#include "cli/read_command.h"
#include "cli/user_errors.h"
#include "platform/hostdb/host_session.h"
#include "server/embedded/embedded_server.h"

namespace cli {

namespace {
constexpr int kRefusedLogin = 5;
}

std::string DatabaseUrl(const std::string& db) {
  if (db.empty() || db.starts_with("sqlite:") || db.starts_with("postgresql")) return db;
  return "sqlite:" + db;
}

bool ParseHostPort(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  try {
    std::size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1 || port <= 0 || port > 65535) return false;
  } catch (const std::exception&) {
    return false;
  }
  host = text.substr(0, colon);
  return true;
}

CliHost::CliHost() = default;

CliHost::~CliHost() {
  session_.reset();
  embedded_.reset();
}

int CliHost::Open(const HostOptions& o) {
  const char* passwordVariable = o.server.empty() ? "CNAB_DEMO_PASSWORD" : "CNAB_SENHA";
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
      if (login.senha.empty() && !embedded_->CreatedPassword().empty()) {
        login.senha = embedded_->CreatedPassword();
        std::cerr << "Dados de demonstração criados em " << embedded_->Database() << "; senha dos operadores: "
                  << login.senha << "\nPara os próximos comandos: export CNAB_DEMO_PASSWORD='" << login.senha << "'\n";
      }
      login.serverHost = embedded_->Host();
      login.serverPort = embedded_->Port();
      login.database = embedded_->Database();
    } else {
      if (!ParseHostPort(o.server, login.serverHost, login.serverPort)) {
        std::cerr << "Endereço do servidor inválido: " << o.server << " (use host:porta).\n";
        return kUsage;
      }
      if (o.db.empty()) {
        std::cerr << "Com --server informe também o banco das consultas com --db.\n";
        return kUsage;
      }
      login.database = DatabaseUrl(o.db);
    }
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
