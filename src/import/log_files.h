#pragma once
// Log files of a read: the working set and the server's occurrences, saved next to the
// return file under one time stamp.
#include <string>

#include "platform/datetime.h"
#include "platform/messages.h"

namespace plat {
class RecordSet;
}

namespace Cli_pag00202 {

struct LogNames {
  std::string retorno;     // "cdsLogRetornoCNAB" + stamp + ".cds"
  std::string ocorrencia;  // "cdsLogOcorrenciaCNAB" + stamp + ".cds"
};

LogNames LogNamesAt(plat::TDateTime when);
// The confirmation text of "Gera_Log" with both names in its two %s.
std::string LogQuestion(const plat::TMessages& messages, const LogNames& names);
// The directory of the return file: the directory part of the name without outer blanks.
std::string ReturnFileDirectory(const std::string& fileName);
// Saves both sets into the directory; overwrites files of the same names.
void SaveLogs(const std::string& directory, const LogNames& names, const plat::RecordSet& retorno,
              const plat::RecordSet& ocorrencia);

// Fills the %s of a message in order; extra %s stay as they are.
std::string FillPercentS(std::string text, std::initializer_list<std::string> values);

}  // namespace Cli_pag00202
