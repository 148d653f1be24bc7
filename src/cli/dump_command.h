#pragma once
#include <string>

#include "cli/output.h"

namespace cli {

// Prints a log file (a record set saved by the import dialog).
int RunDump(const std::string& path, Format format);

}  // namespace cli
