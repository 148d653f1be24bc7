#pragma once
#include <string>

namespace cli {

// Makes sure the embedded server's demo data exist and writes Bradesco returns that
// answer its open payables into the folder.
int RunDemo(const std::string& directory, const std::string& db);

}  // namespace cli
