#pragma once
// What the server needs to know a return file again: its SHA-256 and, where the layout has
// them in its header, the bank's sequence number and date of the file.
#include <string>

#include "platform/datetime.h"

namespace Cli_pag00202 {

struct ReturnFileIdentity {
  std::string sha256;     // 64 lower-case hex digits; empty when the file cannot be read
  std::string sequencia;  // the bank's number of the file; empty when unknown
  plat::TDateTime dtArquivo = 0;
};

ReturnFileIdentity IdentifyReturnFile(const std::string& path);

}  // namespace Cli_pag00202
