// HSBC CNAB 240 return: A and J only, each classified at once on its first code; batch
// trailers are not read.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/hsbc_layout.h"
#include "layouts/core/reading_core.h"
#include "platform/text.h"

namespace Cli_pag00208 {

namespace {

using namespace layouts::cnab240;
using layouts::PosOf;
using layouts::Raw;

constexpr auto kMovement = PosOf(layout::kSegmentA, "MOVIMENTO");
constexpr auto kFirstCode = PosOf(layout::kSegmentA, "OCORRENCIA");

}  // namespace

void Retorno_HSBC(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  const Rules rules{.bankCode = "399",
                    .inscription = InscriptionCheck::Exact,
                    .batch = {.agency = {53, 5}, .account = {59, 12}, .accountSuffix = {71, 2}, .trimAccount = true,
                              .keepOccurrences = false},
                    .walk = kWalk240};
  const auto payment = [&](const Detail& d) {
    // The movement is only tested: IDMOVIMENTO stays empty in this layout.
    if (plat::EmptyString(Raw(d.line.text, kMovement))) core.Problem(d.line.number, "TPMOV_NINF", "S");
    const std::string code = plat::AllTrim(Raw(d.line.text, kFirstCode));
    core.Columns().idSituacao.SetAsString(Classify(kScheduledCancelledPaid, code));
    core.Grava_Ocorrencia(code, 2);
  };
  constexpr unsigned kSteps = kKeys | kCommon | kValues;
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kSteps, .beforeValues = payment},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kSteps, .beforeValues = payment},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther});
}

}  // namespace Cli_pag00208
