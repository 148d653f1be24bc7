// Bradesco MultiPag CNAB 240 return: segments A, N, O and J (not its complement J-52),
// with Santander's tax segment; no inscription check; classified at the batch trailer.
#include "layouts/cnab240/bradesco_multipag_layout.h"
#include "layouts/cnab240/cnab240_readers.h"
#include "layouts/core/reading_core.h"

namespace Cli_pag00221 {

using namespace layouts::cnab240;

void Retorno_Bradesco_MultiPag(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  Rules rules{.bankCode = "237",
              .inscription = InscriptionCheck::None,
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
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO",
       .unlessAt = layouts::PosOf(layout::kSegmentJ, "REGISTRO"), .unlessValue = "52"},
      {.letter = 'N', .layout = layout::kSegmentN, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO",
       .values = taxSegment},
      {.letter = 'O', .layout = layout::kSegmentO, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO"},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther});
  (void)vrMultaJuro;
}

}  // namespace Cli_pag00221
