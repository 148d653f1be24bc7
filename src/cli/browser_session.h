#pragma once
// What the browser's commands stand on: the host logged in (an embedded server on the
// demo database by default, or --server) and the browser created on that session.
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "browser/frm_retorno_cnab.h"
#include "cli/cli_host.h"
#include "cli/output.h"
#include "platform/controls/console_ui.h"

namespace cli {

using SessionOptions = HostOptions;

void AddSessionOptions(CLI::App& cmd, SessionOptions& o);

class BrowserSession {
 public:
  BrowserSession();
  ~BrowserSession();
  // Logs in and opens the browser; the reason is on stderr when it answers a code.
  int Open(const SessionOptions& o);
  // The company checks of the browser (Vd_CdEmpresa); false when they failed.
  bool ChooseCompany(const std::string& code);
  // Logs in, chooses the company and filters the browser down to one imported return;
  // the reason is on stderr when it answers a code (1 when there is no such return).
  int OpenReturn(const SessionOptions& o, const std::string& empresa, const std::string& retorno);
  Cli_pag00200::TfrmRetornoCNAB& browser() { return *browser_; }

 private:
  plat::ConsoleUi ui_;
  CliHost host_;
  std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser_;
};

// A row of the set as an object: dates "YYYY-MM-DD" (with "THH:MM" when they have a time),
// floats as numbers, null where null.
nlohmann::json RowJson(plat::RecordSet& set, int row, const std::vector<std::string>& columns);

}  // namespace cli
