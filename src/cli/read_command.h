#pragma once
#include <string>

#include "cli/output.h"

namespace cli {

struct ReadOptions {
  std::string file;
  std::string cnabCode, padrao, layout = "240";
  std::string inscricao, empresa, banco;
  std::string db, operador = "DEMO";  // look-ups and server calls of the readers
  Format format = Format::Json;
  bool print = true;  // false: only the exit code tells how the read went (--format none)
};

// Exit codes of the command line.
enum ExitCode : int {
  kOk = 0,
  kUsage = 2,
  kNoReader = 3,      // the bank has no reader: nothing can be imported
  kFileUnusable = 4,  // the file cannot be opened or read
  kFailure = 6,       // a failure no command foresaw: told, never an abort
};

int RunRead(const ReadOptions& options);

}  // namespace cli
