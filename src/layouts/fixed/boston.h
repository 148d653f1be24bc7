#pragma once
#include "layouts/core/reader_site.h"

namespace Cli_pag00215 {

// BankBoston payment return, 400 positions.
void Retorno_Boston(layouts::ReaderSite& site);

}  // namespace Cli_pag00215
