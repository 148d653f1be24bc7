// Sicoob CNAB 240 return: segments A and J as payments, B with discounts and surcharges on
// a row of its own; blank lines passed over; classified at the batch trailer.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/sicoob_layout.h"
#include "layouts/core/working_set.h"

namespace Cli_pag00219 {

namespace {

using namespace layouts::cnab240;
using namespace Cli_pag00202;  // situation codes

constexpr ClassifierRule kRules[] = {
    {{"BD", ""}, kSituAgendado},
    {{"00", ""}, kSituLiquidado},
};
constexpr std::string_view kKnown[] = {"BD", "00"};
constexpr Classifier kClassifier{kRules, kKnown};

}  // namespace

void Retorno_Sicoob(layouts::ReaderSite& site) {
  Rules rules{.bankCode = "756",
              .inscription = InscriptionCheck::Exact,
              .batch = {.agency = {53, 6}, .account = {59, 12}, .accountSuffix = {71, 2}, .trimAccount = true},
              .movement = {15, 3},
              .atBatchTrailer = &kClassifier,
              .walk = kWalk240};
  rules.walk.blankLine = layouts::BlankLine::PassOver;
  rules.walk.lineCheckDisablesConfirma = false;
  rules.walk.blankTypeIsInvalid = false;
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps},
      {.letter = 'B', .layout = layout::kSegmentB, .steps = kValues},
  };
  const Segment other{.layout = layout::kSegmentOther,
                      .steps = kMovement | kOccurrences | kValues | kOccurrenceTest};
  RunFrame(site, rules, segments, other);
}

}  // namespace Cli_pag00219
