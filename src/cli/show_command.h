#pragma once
// `show`: one return of a company with its payables and the bank's occurrences of each.
#include <string>

#include "cli/browser_session.h"

namespace cli {

struct ShowOptions {
  SessionOptions session;
  std::string empresa, retorno;
  Format format = Format::Table;
  std::string output;  // --output, for csv and xlsx
};

void AddShowCommand(CLI::App& app, ShowOptions& o, std::string& format);
int RunShow(const ShowOptions& o);

}  // namespace cli
