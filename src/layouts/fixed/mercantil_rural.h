#pragma once
#include <span>
#include <string>
#include <string_view>

#include "layouts/core/reader_site.h"

namespace layouts::fixed::mercantil_rural {

// Reads a return whose header may carry any of the accepted bank codes.
void ReadReturn(ReaderSite& site, std::span<const std::string_view> acceptedCodes);

// The record positions (3 digits each, from "295") of the flags set to "1", examined over
// the trimmed length of the field less one.
std::string DecodeFlags(std::string_view flags);

}  // namespace layouts::fixed::mercantil_rural

namespace Cli_pag00213 {
// Banco Mercantil payment return.
void Retorno_Mercantil(layouts::ReaderSite& site);
}  // namespace Cli_pag00213

namespace Cli_pag00216 {
// Banco Rural payment return.
void Retorno_Rural(layouts::ReaderSite& site);
}  // namespace Cli_pag00216
