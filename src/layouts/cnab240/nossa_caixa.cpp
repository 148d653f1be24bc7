// Nossa Caixa CNAB 240 return: segment A is the payment, every other segment adds
// discounts and surcharges on its own row; classified at the batch trailer.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/nossa_caixa_layout.h"
#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"

namespace Cli_pag00207 {

namespace {

using namespace layouts::cnab240;
using namespace Cli_pag00202;  // situation codes
using layouts::PosOf;

constexpr ClassifierRule kRules[] = {
    {{"BD", ""}, kSituAgendado},
    {{"02", ""}, kSituNaoAgendado},
    {{"00", "03"}, kSituLiquidado},
};
constexpr std::string_view kKnown[] = {"BD", "02", "00", "03"};
constexpr Classifier kClassifier{kRules, kKnown};

}  // namespace

void Retorno_NossaCaixa(layouts::ReaderSite& site) {
  Rules rules{.bankCode = "151",
              .inscription = InscriptionCheck::Exact,
              .headerChecksDisableConfirma = false,
              .batch = {.agency = PosOf(layout::kBatchHeader, "AGENCIA"), .account = PosOf(layout::kBatchHeader, "CONTA")},
              .movement = {15, 3},
              .atBatchTrailer = &kClassifier,
              .walk = kWalk240};
  rules.walk.lineCheckDisablesConfirma = false;
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps & ~kOccurrenceTest,
       .bankNumber = "NOSSONUMERO"},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther, .steps = kBatchNumber | kValues});
}

}  // namespace Cli_pag00207
