#pragma once
#include <string_view>

#include "layouts/core/reader_site.h"

namespace Cli_pag00204 {

// Bradesco supplier-payment (Pag-For) return, 500 positions.
void Retorno_Bradesco(layouts::ReaderSite& site);

// Situation of a detail from its occurrence codes: "3" nothing rejected, "2" rejected.
char ClassifyOccurrences(std::string_view occurrences);

}  // namespace Cli_pag00204
