#pragma once
// `pendentes`: the payables of a company sent to the bank that no return answered within
// some days, as the browser's "Sem retorno" window lists them.
#include <string>

#include "cli/browser_session.h"

namespace cli {

struct PendentesOptions {
  SessionOptions session;
  std::string empresa, banco;
  int dias = 3;
  Format format = Format::Table;
  std::string output;
};

void AddPendentesCommand(CLI::App& app, PendentesOptions& o, std::string& format);
int RunPendentes(const PendentesOptions& o);

}  // namespace cli
