/*
 * Runs the return browser's forms from a terminal command, with no window. A session registers one
 * console UI for messages and forms, opens the host, creates the browser form, and then sets the
 * company and applies the filter through that form's own handlers. Open has to succeed before
 * ChooseCompany, which uses the form. RowJson turns the loaded rows into JSON.
 */
#include "cli/browser_session.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "browser/frm_filtro_retorno_cnab.h"
#include "cli/list_command.h"
#include "cli/read_command.h"
#include "package/module_vars.h"
#include "platform/errors.h"
#include "report/return_report.h"

namespace cli {

void AddSessionOptions(CLI::App& cmd, SessionOptions& o) {
  cmd.add_option("--server", o.server,
                 "Servidor de aplicação (host:porta ou https://host:porta); sem ele, o servidor embutido");
  cmd.add_option("--ca-file", o.caFile, "Com https://, a autoridade do certificado do servidor (PEM); sem ela, as do sistema");
  cmd.add_option("--db", o.db, "Banco do servidor embutido, ou o das consultas com --server (sqlite:ARQUIVO)");
  cmd.add_option("--operador", o.operador, "Operador")->capture_default_str();
  cmd.add_option("--filial", o.filial, "Filial de processamento")->capture_default_str();
}

BrowserSession::BrowserSession() : ui_(std::cin, std::cerr) {
  plat::SetCurrentUi(&ui_);
  plat::SetCurrentFormUi(&ui_);
}

// The global form pointer is cleared before the form is destroyed, so it never dangles. The UI is
// detached last, since it must outlast the forms that were given it.
BrowserSession::~BrowserSession() {
  Cli_pag00201::LiberaFiltroRetornoCNAB();
  Cli_pag00200::frmRetornoCNAB = nullptr;
  browser_.reset();
  plat::SetCurrentFormUi(nullptr);
  plat::SetCurrentUi(nullptr);
}

// A host failure returns its own code; a form that could not be created returns 5.
int BrowserSession::Open(const SessionOptions& o) {
  if (int code = host_.Open(o); code != kOk) return code;
  if (!plat::RunEvent([&] { Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser_); })) return 5;
  return kOk;
}

bool BrowserSession::ChooseCompany(const std::string& code) {
  browser_->medCdEmpresa.SetText(code);
  return plat::RunEvent([&] { browser_->Vd_CdEmpresa(); });
}

int BrowserSession::OpenReturn(const SessionOptions& o, const std::string& empresa, const std::string& retorno) {
  if (int code = Open(o); code != kOk) return code;
  ListOptions filter;
  filter.semData = true;
  filter.nrRetorno = retorno;
  // The filter runs only once the company is accepted; either refusal returns 1, as does an empty
  // list.
  if (!ChooseCompany(empresa) || !ApplyFilter(filter)) return 1;
  if (browser_->cdsCnabPag.IsEmpty()) {
    std::cerr << report::Msg("RETORNO_NAO_ENCONTRADO", {retorno, browser_->medCdEmpresa.Text()}) << "\n";
    return 1;
  }
  return kOk;
}

nlohmann::json RowJson(plat::RecordSet& set, int row, const std::vector<std::string>& columns) {
  nlohmann::json out = nlohmann::json::object();
  for (const std::string& name : columns) {
    const int f = set.FindFieldIndex(name);
    // A column the set lacks is left out, while an empty cell is written as null.
    if (f < 0) continue;
    const plat::Value v = set.CellValue(row, f);
    if (std::holds_alternative<std::monostate>(v)) {
      out[name] = nullptr;
    } else if (set.Fields()[static_cast<std::size_t>(f)].kind == plat::FieldKind::DateTime) {
      const double d = std::get<double>(v);
      std::string text = plat::ToIsoDate(d);
      // Midnight gives the date alone; half past two in the afternoon appends T14:30.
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
