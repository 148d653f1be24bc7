// Banrisul CNAB 240 return: segments A, D, J and N as payments, J's payable asked of the
// server by its bar code; C not read; classified at the batch trailer. No problem of the
// file disables "Importar".
#include <string>

#include "layouts/cnab240/banrisul_layout.h"
#include "layouts/cnab240/bar_code_banks.h"
#include "layouts/core/line_fields.h"
#include "platform/latin1.h"

namespace Cli_pag00218 {

namespace {

using namespace layouts::cnab240;
using layouts::PosOf;

constexpr auto kBarCode = PosOf(layout::kSegmentJ, "CODBARRAS");

}  // namespace

void Retorno_Banrisul(layouts::ReaderSite& site) {
  const Rules rules = bar_code_banks::RulesOf("041", PosOf(layout::kBatchHeader, "CONTA"), false);
  const auto payableOfBarCode = [&](const layouts::Line& line, std::string& branch, std::string& document) {
    std::string barCode = layouts::Text(line.text, kBarCode);
    const layouts::PayableKey key = site.GetBolBanrisul(barCode);
    branch = plat::Utf8ToLatin1(key.cdFilial);
    document = plat::Utf8ToLatin1(key.nrLanBolPag);
  };
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps},
      {.letter = 'D', .layout = layout::kSegmentD, .steps = kPaymentSteps},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps, .keys = payableOfBarCode},
      {.letter = 'N', .layout = layout::kSegmentN, .steps = kPaymentSteps},
      {.letter = 'C', .layout = layout::kSegmentOther, .steps = 0},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther, .steps = kCarriedSteps});
}

}  // namespace Cli_pag00218
