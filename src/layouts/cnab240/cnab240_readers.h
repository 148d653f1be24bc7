#pragma once
// The CNAB 240 readers built on the frame.
#include <string_view>

#include "layouts/core/reader_site.h"

namespace Cli_pag00205 {
void Retorno_Itau(layouts::ReaderSite& site);
// Itaú's layout for the bank of the code given: Sicredi's returns are the same.
void ReadItauLayout(layouts::ReaderSite& site, std::string_view bankCode);
}  // namespace Cli_pag00205
namespace Cli_pag00248 {
void Retorno_Sicredi(layouts::ReaderSite& site);
}
namespace Cli_pag00211 {
void Retorno_Santander(layouts::ReaderSite& site);
}
namespace Cli_pag00212 {
void Retorno_Brasil(layouts::ReaderSite& site);
}
namespace Cli_pag00221 {
void Retorno_Bradesco_MultiPag(layouts::ReaderSite& site);
}
namespace Cli_pag00222 {
void Retorno_Itau_Risco(layouts::ReaderSite& site);
}
