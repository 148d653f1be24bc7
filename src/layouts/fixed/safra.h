#pragma once
#include "layouts/core/reader_site.h"

namespace Cli_pag00209 {

// Banco Safra payment return, 400 positions.
void Retorno_Safra(layouts::ReaderSite& site);

}  // namespace Cli_pag00209
