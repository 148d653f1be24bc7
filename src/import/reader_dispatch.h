#pragma once
// Which reader reads a bank's return file. Readers register themselves by the bank's CNAB
// code; a code without a reader gets none and the import is refused.
#include <functional>
#include <string>

#include "layouts/reader_site.h"

namespace Cli_pag00202 {

using Reader = std::function<void(layouts::ReaderSite&)>;

struct ReaderChoice {
  std::string cnabCode;       // CDBANCCNAB of the chosen bank
  std::string padraoCnabPag;  // IDPADRCNABPAG of the company's bank settings
  std::string layoutCnab;     // IDLAYOUTCNAB of the company's bank settings
};

// Name of the reader procedure for the choice ("Retorno_Bradesco"), empty when none.
std::string ReaderNameFor(const ReaderChoice& choice);
// The reader for the choice, or an empty function when that reader is not available.
Reader ReaderFor(const ReaderChoice& choice);
void RegisterReader(const std::string& name, Reader reader);

}  // namespace Cli_pag00202
