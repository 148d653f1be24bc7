// Caixa Econômica Federal CNAB 240 return: segments A, J and K as payments, J's payable
// asked of the server by its bar code, its company reference and its amount; Z counted in
// its batch only, B not read; classified at the batch trailer.
#include <cstdint>
#include <optional>
#include <string>

#include "layouts/cnab240/bar_code_banks.h"
#include "layouts/cnab240/caixa_layout.h"
#include "layouts/core/line_fields.h"
#include "platform/amount.h"
#include "platform/latin1.h"
#include "platform/text.h"

namespace Cli_pag00217 {

namespace {

using namespace layouts::cnab240;
using layouts::PosOf;

constexpr auto kBarCode = PosOf(layout::kSegmentJ, "CODBARRAS");
constexpr auto kReference = PosOf(layout::kSegmentJ, "REFEMPRESA");
constexpr auto kDocumentAmount = PosOf(layout::kSegmentJ, "VRDOCUMENTO");

}  // namespace

void Retorno_CaixaEconomica(layouts::ReaderSite& site) {
  const Rules rules = bar_code_banks::RulesOf("104", PosOf(layout::kBatchHeader, "CONTA"), true);
  double doVrDoc = 0;
  const auto payableOfBarCode = [&](const layouts::Line& line, std::string& branch, std::string& document) {
    // Not a number: the bar code alone finds the payable (the reading never stops on content).
    const std::optional<std::int64_t> cents = plat::ParseFileCents(layouts::Raw(line.text, kDocumentAmount));
    doVrDoc = cents ? plat::RoundDec(plat::CentsToDouble(*cents), 2) : 0;
    std::string reference = layouts::Text(line.text, kReference);
    std::string barCode = layouts::Text(line.text, kBarCode);
    const layouts::PayableKey key = site.GetChaveBolCaixa(reference, barCode, doVrDoc);
    branch = plat::Utf8ToLatin1(key.cdFilial);
    document = plat::Utf8ToLatin1(key.nrLanBolPag);
  };
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps, .keys = payableOfBarCode},
      {.letter = 'K', .layout = layout::kSegmentK, .steps = kPaymentSteps},
      {.letter = 'B', .layout = layout::kSegmentOther, .steps = 0},
      {.letter = 'Z', .layout = layout::kSegmentOther, .steps = kBatchNumber},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther, .steps = kCarriedSteps});
}

}  // namespace Cli_pag00217
