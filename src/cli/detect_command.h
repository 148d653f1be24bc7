#pragma once
// `detect`: which reader fits a file and why, or which test failed.
#include <string>

namespace CLI {
class App;
}

namespace cli {

struct DetectOptions {
  std::string file;
  std::string format = "text";  // text or json
};

// Adds the subcommand; returns it so main can tell whether it was chosen.
CLI::App* AddDetectCommand(CLI::App& app, DetectOptions& o);
// 0 when a reader fits the file as a return; 4 when none does (a remittance, an empty or
// non-CNAB file) or the file cannot be read.
int RunDetect(const DetectOptions& o);

}  // namespace cli
