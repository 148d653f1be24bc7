// Banco Safra: a settled detail is paid whatever its code; an unsettled one is scheduled
// when it holds any of the bank's codes.
#include "layouts/fixed/safra.h"

#include "layouts/core/working_set.h"
#include "layouts/fixed/safra_boston.h"
#include "layouts/fixed/safra_layout.h"

namespace Cli_pag00209 {

namespace {

using layouts::fixed::safra_boston::CodeRule;

constexpr CodeRule kRules[] = {
    {"01", Cli_pag00202::kSituAgendado}, {"02", Cli_pag00202::kSituAgendado}, {"03", Cli_pag00202::kSituAgendado},
    {"04", Cli_pag00202::kSituAgendado}, {"05", Cli_pag00202::kSituAgendado}, {"06", Cli_pag00202::kSituAgendado},
};

const char* Settled(std::string_view, const char*) { return Cli_pag00202::kSituLiquidado; }

}  // namespace

void Retorno_Safra(layouts::ReaderSite& site) {
  layouts::fixed::safra_boston::ReadReturn(
      site, {"422", layout::kSettled, layouts::PosOf(layout::kUnsettled, "OCORRENCIAS"), kRules, Settled});
}

}  // namespace Cli_pag00209
