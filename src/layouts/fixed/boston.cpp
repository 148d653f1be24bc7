// BankBoston: the situation follows the occurrence code, settled or not; a settled detail
// with code "01" is only scheduled.
#include "layouts/fixed/boston.h"

#include "layouts/core/working_set.h"
#include "layouts/fixed/boston_layout.h"
#include "layouts/fixed/safra_boston.h"

namespace Cli_pag00215 {

namespace {

using layouts::fixed::safra_boston::CodeRule;

// "05" and "06" are known but change nothing: they stay without return.
constexpr CodeRule kRules[] = {
    {"02", Cli_pag00202::kSituAgendado},
    {"04", Cli_pag00202::kSituAgendado},
    {"03", Cli_pag00202::kSituNaoAgendado},
    {"01", Cli_pag00202::kSituLiquidado},
};

const char* Settled(std::string_view occurrence, const char* classified) {
  return occurrence == "01" ? Cli_pag00202::kSituAgendado : classified;
}

}  // namespace

void Retorno_Boston(layouts::ReaderSite& site) {
  layouts::fixed::safra_boston::ReadReturn(
      site, {"479", layout::kSettled, layouts::PosOf(layout::kUnsettled, "OCORRENCIAS"), kRules, Settled});
}

}  // namespace Cli_pag00215
