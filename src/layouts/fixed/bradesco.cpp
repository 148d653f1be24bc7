// Bradesco Pag-For return: the header gives the file date and the processing type; a
// detail is its layout table plus the occurrence and situation decision.
#include "layouts/fixed/bradesco.h"

#include <array>

#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"
#include "layouts/fixed/bradesco_layout.h"
#include "layouts/fixed/fixed_frame.h"
#include "platform/latin1.h"
#include "platform/text.h"

namespace Cli_pag00204 {

using layouts::PosOf;
using layouts::Raw;

namespace {

constexpr auto kDataArq = PosOf(layout::kHeader, "DTARQUIVO");
constexpr auto kTpProcessa = PosOf(layout::kHeader, "TPPROCESSA");
constexpr auto kOcorrencias = PosOf(layout::kDetail, "OCORRENCIAS");
constexpr auto kMovimento = PosOf(layout::kDetail, "MOVIMENTO");

// Codes that inform or confirm but do not reject the payment.
constexpr std::array<std::string_view, 13> kNonRejecting = {"BD", "BT", "BU", "BV", "BW", "FS", "GS",
                                                            "GT", "GU", "GV", "GX", "JB", "HA"};

// Built on the shared fixed-width defaults, so the record type stays at position 1 and must be
// "0", "1" or "9"; only this reader's differences are set here.
constexpr layouts::FrameRules kRules = [] {
  layouts::FrameRules r = layouts::fixed::kFixedWidth;
  r.lineCheckDisablesConfirma = true;
  r.blankTypeIsInvalid = false;
  r.blankLineEndsLikeOthers = false;  // its empty row is posted when the next line starts
  r.endOfLine = layouts::EndOfLine::Post;
  return r;
}();

// The order of the tests is the precedence: movement "9" wins over a rejection, and a rejection
// over the processing type. With movement "0", '3' and processing "2" the detail is scheduled;
// processing "1", blank or invalid falls through to not scheduled.
const char* Situation(const std::string& movement, char classified, std::string_view processing) {
  if (movement == "9") return Cli_pag00202::kSituNaoAgendado;
  if (classified == '2') return Cli_pag00202::kSituRejeitado;
  if (processing == "3") return Cli_pag00202::kSituLiquidado;
  if (processing == "2") return Cli_pag00202::kSituAgendado;
  return Cli_pag00202::kSituNaoAgendado;
}

}  // namespace

// The first code that is neither blank nor in kNonRejecting decides: "BD  HA" gives '3', "BDZZ"
// gives '2' at offset 2. A wholly blank text gives '3'.
char ClassifyOccurrences(std::string_view text) {
  for (std::size_t offset = 0; offset < 10; offset += 2) {
    // substr throws when the offset lies beyond the end, so a text shorter than ten characters
    // yields blank codes instead.
    std::string_view code = offset < text.size() ? text.substr(offset, 2) : std::string_view();
    if (plat::EmptyString(code)) continue;
    bool informative = false;
    for (auto known : kNonRejecting) informative = informative || code == known;
    if (!informative) return '2';
  }
  return '3';
}

void Retorno_Bradesco(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  layouts::RetornoColumns& cols = core.BindColumns();
  const layouts::BoundLayout detail(core, layout::kDetail);
  std::string processing;  // from the last header; applies to the details after it

  layouts::fixed::Handlers handlers;
  handlers.totals = {.records = PosOf(layout::kTrailer, "QTDREGISTROS"), .amount = PosOf(layout::kTrailer, "VALORTOTAL")};
  handlers.header = [&](const layouts::Line& line) {
    site.SetDataArq(plat::Latin1ToUtf8(Raw(line.text, kDataArq)));
    processing = std::string(Raw(line.text, kTpProcessa));
    // Blank is tested first, as it would also pass the test for an invalid value. Either way the
    // value is kept and the details are still read with it.
    if (plat::EmptyString(processing)) {
      core.Problem(line.number, "TPPROCESSA_NINF", "S");
      site.DisableConfirma();
    } else if (processing != "1" && processing != "2" && processing != "3") {
      core.Problem(line.number, "TPPROCESSA_INV", "S");
      site.DisableConfirma();
    }
  };
  handlers.detail = [&](const layouts::Line& line) {
    core.MarkPayable(line.number);
    detail.Apply(line.text, line.number, line.type);
    std::string_view occurrences = Raw(line.text, kOcorrencias);
    // Recorded without disabling the confirmation; the blank text then classifies as '3', so
    // movement and processing type decide the situation.
    if (plat::EmptyString(occurrences)) core.Problem(line.number, "INFRET_NINF", "N");
    core.WriteMovement(line.type, line.number, Raw(line.text, kMovimento));

    // Read back from the bound column, so WriteMovement has to run before this.
    const std::string movement = cols.idMovimento.AsString();
    cols.idSituacao.SetAsString(Situation(movement, ClassifyOccurrences(occurrences), processing));
    if (movement != "9") core.Grava_Ocorrencia(occurrences, 2);
  };
  layouts::fixed::RunFrame(site, kRules, handlers);
}

}  // namespace Cli_pag00204
