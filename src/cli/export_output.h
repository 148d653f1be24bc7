#pragma once
// `--format csv|xlsx` of the commands that list record sets: the spreadsheet exporter, to
// `--output FILE` or, for CSV, to standard output.
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/output.h"
#include "platform/export/export.h"

namespace cli {

// Adds --output to cmd; the file is needed for xlsx.
void AddOutputOption(CLI::App& cmd, std::string& output);
// Writes the sheets; the answer is the exit code (kUsage with no file for xlsx, kFailure
// when the file cannot be written, told on stderr).
int ExportTo(Format format, const std::string& output, const std::vector<plat::ExportSheet>& sheets);

}  // namespace cli
