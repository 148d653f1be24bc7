#include "cli/browser_session.h"

#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "browser/frm_filtro_retorno_cnab.h"
#include "cli/read_command.h"
#include "package/module_vars.h"
#include "platform/errors.h"

namespace cli {

namespace {

std::string Sqlite(const std::string& db) {
  if (db.empty() || db.starts_with("sqlite:") || db.starts_with("postgresql")) return db;
  return "sqlite:" + db;
}

bool HostPort(const std::string& text, std::string& host, int& port) {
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

}  // namespace

void AddSessionOptions(CLI::App& cmd, SessionOptions& o) {
  cmd.add_option("--server", o.server, "Servidor de aplicação (host:porta); sem ele, o servidor embutido");
  cmd.add_option("--db", o.db, "Banco do servidor embutido, ou o das consultas com --server (sqlite:ARQUIVO)");
  cmd.add_option("--operador", o.operador, "Operador")->capture_default_str();
  cmd.add_option("--filial", o.filial, "Filial de processamento")->capture_default_str();
}

BrowserSession::BrowserSession() : ui_(std::cin, std::cerr) {
  plat::SetCurrentUi(&ui_);
  plat::SetCurrentFormUi(&ui_);
}

BrowserSession::~BrowserSession() {
  Cli_pag00201::LiberaFiltroRetornoCNAB();
  Cli_pag00200::frmRetornoCNAB = nullptr;
  browser_.reset();
  session_.reset();
  embedded_.reset();
  plat::SetCurrentFormUi(nullptr);
  plat::SetCurrentUi(nullptr);
}

int BrowserSession::Open(const SessionOptions& o) {
  try {
    plat::HostLogin login;
    login.operador = o.operador;
    login.filial = o.filial;
    if (const char* pw = std::getenv(o.server.empty() ? "CNAB_DEMO_PASSWORD" : "CNAB_SENHA")) login.senha = pw;
    if (o.server.empty()) {
      srv::EmbeddedOptions eo;
      eo.db = Sqlite(o.db.empty() ? srv::DefaultEmbeddedDatabase() : o.db);
      eo.demoPassword = login.senha;
      embedded_ = std::make_unique<srv::EmbeddedServer>(eo);
      if (login.senha.empty()) login.senha = embedded_->CreatedPassword();
      login.serverHost = embedded_->Host();
      login.serverPort = embedded_->Port();
      login.database = embedded_->Database();
    } else {
      if (!HostPort(o.server, login.serverHost, login.serverPort)) {
        std::cerr << "Endereço do servidor inválido: " << o.server << " (use host:porta).\n";
        return kUsage;
      }
      if (o.db.empty()) {
        std::cerr << "Com --server informe também o banco das consultas com --db.\n";
        return kUsage;
      }
      login.database = Sqlite(o.db);
    }
    if (login.senha.empty()) {
      std::cerr << "Senha do operador " << o.operador << " não informada (defina "
                << (o.server.empty() ? "CNAB_DEMO_PASSWORD" : "CNAB_SENHA") << ").\n";
      return 5;
    }
    session_ = std::make_unique<plat::HostSession>(login);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 5;
  }
  if (!plat::RunEvent([&] { Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser_); })) return 5;
  return kOk;
}

bool BrowserSession::ChooseCompany(const std::string& code) {
  browser_->medCdEmpresa.SetText(code);
  return plat::RunEvent([&] { browser_->Vd_CdEmpresa(); });
}

nlohmann::json RowJson(plat::RecordSet& set, int row, const std::vector<std::string>& columns) {
  nlohmann::json out = nlohmann::json::object();
  for (const std::string& name : columns) {
    const int f = set.FindFieldIndex(name);
    if (f < 0) continue;
    const plat::Value v = set.CellValue(row, f);
    if (std::holds_alternative<std::monostate>(v)) {
      out[name] = nullptr;
    } else if (set.Fields()[static_cast<std::size_t>(f)].kind == plat::FieldKind::DateTime) {
      const double d = std::get<double>(v);
      std::string text = plat::ToIsoDate(d);
      if (plat::TimeOfDay(d) > 0) text += plat::FormatDateTime("\"T\"hh:nn", d);
      out[name] = text;
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      out[name] = *s;
    } else {
      out[name] = std::get<double>(v);
    }
  }
  return out;
}

}  // namespace cli
