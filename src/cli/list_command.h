#pragma once
// `list`: the returns of a company, through the filter dialog's own confirmation.
#include <string>

#include "cli/browser_session.h"

namespace cli {

struct ListOptions {
  SessionOptions session;
  std::string empresa;
  // The filter, as the dialog names its fields; empty: as the dialog starts (return
  // dates on the processing date, everything else open).
  std::string dtRetIni, dtRetFin;  // dd/mm/aaaa
  bool semData = false;            // no bound on the return date
  std::string operadores, fornecedores, bancosBenef, tiposBaixa;  // codes separated by ","
  std::string nrIni, nrFin, dtVencIni, dtVencFin, vrLiqIni, vrLiqFin, nrRetorno;
  Format format = Format::Table;
  std::string output;  // --output, for csv and xlsx
};

void AddListCommand(CLI::App& app, ListOptions& o, std::string& format);
int RunList(const ListOptions& o);

// Puts the options into the filter dialog's controls and confirms it; false when a check
// or the server refused (the reason is on stderr).
bool ApplyFilter(const ListOptions& o);

}  // namespace cli
