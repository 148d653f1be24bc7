/*
 * Names the two log files of a read, words the question asked before saving, and writes both sets.
 * One LogNames value goes to LogQuestion and then to SaveLogs, so the files written bear the names
 * the operator agreed to.
 */
#include "import/log_files.h"

#include <filesystem>

#include "platform/recordset/recordset.h"
#include "platform/text.h"

namespace Cli_pag00202 {

LogNames LogNamesAt(plat::TDateTime when) {
  std::string stamp = plat::FormatDateTime("yymmddhhnnss", when);
  return {"cdsLogRetornoCNAB" + stamp + ".cds", "cdsLogOcorrenciaCNAB" + stamp + ".cds"};
}

std::string FillPercentS(std::string text, std::initializer_list<std::string> values) {
  std::size_t from = 0;
  for (const auto& v : values) {
    auto at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, v);
    // The search resumes after the inserted value, so a "%s" inside a value is not filled: "%s e
    // %s" with "a%s" and "b" gives "a%s e b".
    from = at + v.size();
  }
  return text;
}

std::string LogQuestion(const plat::TMessages& messages, const LogNames& names) {
  return FillPercentS(messages.Msg("Gera_Log"), {names.retorno, names.ocorrencia});
}

std::string ReturnFileDirectory(const std::string& fileName) {
  return plat::AllTrim(std::filesystem::path(fileName).parent_path().string());
}

void SaveLogs(const std::string& directory, const LogNames& names, const plat::RecordSet& retorno,
              const plat::RecordSet& ocorrencia) {
  std::filesystem::path dir(directory);
  retorno.SaveToFile((dir / names.retorno).string());
  ocorrencia.SaveToFile((dir / names.ocorrencia).string());
}

}  // namespace Cli_pag00202
