#pragma once
// The browser's commands: `list` (the returns of a company through the filter dialog) and
// `show` (the payables of one return with the bank's occurrences).
#include <CLI/CLI.hpp>

namespace cli {

void AddBrowserCommands(CLI::App& app);
// Runs the browser command that was parsed; kUsage when none was.
int RunBrowserCommand(CLI::App& app);

}  // namespace cli
