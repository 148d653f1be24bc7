#pragma once
// `report`: the PDF report of a return, read from its file (read pass and validation, as
// the import dialog's review) or of an imported return kept by the server.
#include <CLI/CLI.hpp>
#include <string>

#include "cli/browser_session.h"

namespace cli {

struct ReportOptions {
  SessionOptions session;
  std::string file, banco, empresa, retorno, pdf;
};

void AddReportCommand(CLI::App& app, ReportOptions& o);
int RunReport(const ReportOptions& o);

}  // namespace cli
