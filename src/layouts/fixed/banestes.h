#pragma once
#include "layouts/core/reader_site.h"

namespace Cli_pag00214 {

// Banestes payment return, 400 positions.
void Retorno_Banestes(layouts::ReaderSite& site);

}  // namespace Cli_pag00214
