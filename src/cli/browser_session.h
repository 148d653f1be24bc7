#pragma once
// What the browser's commands stand on: the host logged in (an embedded server on the
// demo database by default, or --server) and the browser created on that session.
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "browser/frm_retorno_cnab.h"
#include "cli/output.h"
#include "platform/controls/console_ui.h"
#include "platform/hostdb/host_session.h"
#include "server/embedded/embedded_server.h"

namespace cli {

struct SessionOptions {
  std::string server;  // host:port; empty: the embedded server
  std::string db;      // the embedded server's database, or dtmDBGeral's with --server
  std::string operador = "DEMO", filial = "0001";
};

void AddSessionOptions(CLI::App& cmd, SessionOptions& o);

class BrowserSession {
 public:
  BrowserSession();
  ~BrowserSession();
  // Logs in and opens the browser; the reason is on stderr when it answers a code.
  int Open(const SessionOptions& o);
  // The company checks of the browser (Vd_CdEmpresa); false when they failed.
  bool ChooseCompany(const std::string& code);
  Cli_pag00200::TfrmRetornoCNAB& browser() { return *browser_; }

 private:
  plat::ConsoleUi ui_;
  std::unique_ptr<srv::EmbeddedServer> embedded_;
  std::unique_ptr<plat::HostSession> session_;
  std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser_;
};

// A row of the set as an object: dates "YYYY-MM-DD" (with "THH:MM" when they have a time),
// floats as numbers, null where null.
nlohmann::json RowJson(plat::RecordSet& set, int row, const std::vector<std::string>& columns);

}  // namespace cli
