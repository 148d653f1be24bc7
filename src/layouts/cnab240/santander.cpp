// Santander CNAB 240 return: segments A, J, N and O, with the fine and interest of the tax
// segment; classified at the batch trailer.
#include "layouts/cnab240/cnab240_readers.h"
#include "layouts/cnab240/santander_layout.h"
#include "layouts/core/reading_core.h"

namespace Cli_pag00211 {

using namespace layouts::cnab240;

void Retorno_Santander(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  Rules rules{.bankCode = "033",
              .inscription = InscriptionCheck::Exact,
              .batch = {.agency = {53, 5}, .account = {59, 12}},
              .movement = {15, 1},
              .atBatchTrailer = &kScheduledCancelledPaid,
              .walk = kWalk240};
  double vrMultaJuro = 0;  // the fine and interest of the last tax segment
  const auto taxSegment = [&](const Detail& d) {
    vrMultaJuro = AddFineAndInterest(core, layout::kFines, d.line, layouts::PosOf(layout::kSegmentN, "TRIBUTO"));
  };
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO"},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO"},
      {.letter = 'N', .layout = layout::kSegmentN, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO",
       .values = taxSegment},
      {.letter = 'O', .layout = layout::kSegmentO, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO"},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther});
  (void)vrMultaJuro;
}

}  // namespace Cli_pag00211
