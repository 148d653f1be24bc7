#pragma once
#include <string>

namespace cli {

// Makes sure the embedded server's demo data exist and writes the returns that answer its
// open payables into the folder: Bradesco's payment and reversal, a payment of each other bank.
int RunDemo(const std::string& directory, const std::string& db);

}  // namespace cli
