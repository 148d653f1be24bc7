#pragma once
// Which reader reads a bank's return file: the catalogue names it, and the package has
// registered its procedure at the start of the reader's unit. A bank without a reader, or
// whose reader is not in the package, gets none and the import is refused.
#include <functional>
#include <string>

#include "layouts/catalogue/catalogue.h"
#include "layouts/core/reader_site.h"

namespace Cli_pag00202 {

using Reader = std::function<void(layouts::ReaderSite&)>;
using ReaderChoice = layouts::ReaderChoice;

// Name of the reader procedure for the choice ("Retorno_Bradesco"), empty when none.
std::string ReaderNameFor(const ReaderChoice& choice);
// The registered reader for the choice, or an empty function.
Reader ReaderFor(const ReaderChoice& choice);
void RegisterReader(const std::string& procedure, Reader reader);
void UnregisterReader(const std::string& procedure);

}  // namespace Cli_pag00202
