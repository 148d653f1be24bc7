/*
 * Reads the returns of two banks through one pair of handlers, with the differences supplied by a
 * Bank. Each detail gets its keys and occurrence code first, is classified from the stored code,
 * and then takes one of two branches. The settled branch adds amounts and lets the bank decide the
 * situation; the other keeps the classification and stores further codes.
 */
#include "layouts/fixed/safra_boston.h"

#include <array>

#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"
#include "layouts/fixed/fixed_frame.h"
#include "layouts/fixed/inscription.h"
#include "layouts/fixed/safra_boston_layout.h"
#include "platform/text.h"

namespace layouts::fixed::safra_boston {

namespace {

constexpr auto kTpArquivo = PosOf(kHeader, "TPARQUIVO");
constexpr auto kCdBanco = PosOf(kHeader, "CDBANCO");
constexpr auto kTpInscricao = PosOf(kDetailKeys, "TPINSCRICAO");
constexpr auto kNrInscricao = PosOf(kDetailKeys, "NRINSCRICAO");
constexpr auto kLiquidado = PosOf(kDetailKeys, "LIQUIDADO");
constexpr auto kOcorrencia = PosOf(kDetailKeys, "OCORRENCIA");

constexpr std::array<std::string_view, 6> kKnownCodes = {"01", "02", "03", "04", "05", "06"};

constexpr FrameRules kRules = [] {
  FrameRules r = kFixedWidth;
  r.lineCheckDisablesConfirma = false;
  r.blankTypeIsInvalid = true;
  r.blankLineEndsLikeOthers = true;
  r.endOfLine = EndOfLine::Post;
  return r;
}();

bool Holds(std::string_view text, std::string_view code) { return text.find(code) != std::string_view::npos; }

}  // namespace

// Works from the weakest answer to the strongest: rejected, then no return if a known code is
// found, then whatever the last matching rule says. With Safra's rules "03" passes through all
// three and ends as scheduled, while "77" stays rejected. A known code without a rule stays at
// kSituSemRetorno.
const char* Classify(std::string_view occurrence, std::span<const CodeRule> rules) {
  if (occurrence.empty()) return Cli_pag00202::kSituSemRetorno;
  const char* situation = Cli_pag00202::kSituRejeitado;
  for (std::string_view known : kKnownCodes)
    if (Holds(occurrence, known)) situation = Cli_pag00202::kSituSemRetorno;
  for (const CodeRule& rule : rules)
    if (Holds(occurrence, rule.code)) situation = rule.situation;
  return situation;
}

void ReadReturn(ReaderSite& site, const Bank& bank) {
  ReadingCore& core = site.Core();
  RetornoColumns& cols = core.BindColumns();
  const BoundLayout keys(core, kDetailKeys);
  const BoundLayout settled(core, bank.settled);
  plat::Field nossoNumero = core.cdsRetorno.FieldByName("NOSSONUMERO");

  Handlers handlers;
  handlers.header = [&](const Line& line) {
    if (Raw(line.text, kTpArquivo) != "2") core.Problem(line.number, "RET_INV", "S");
    if (Raw(line.text, kCdBanco) != bank.cnabCode) core.Problem(line.number, "BANCO_INV", "S");
  };
  handlers.detail = [&](const Line& line) {
    CheckInscription(site, line, kTpInscricao, kNrInscricao, "N");
    core.MarkPayable(line.number);
    keys.Apply(line.text, line.number, line.type);
    // The shared keys have no field for this column, so it is emptied here.
    nossoNumero.Clear();
    // Has to come before the classification, which reads the code back from the column.
    core.Grava_Ocorrencia(Raw(line.text, kOcorrencia), 3);
    // Classified as stored: the code without its outer blanks.
    const std::string occurrence = cols.ocorrencia.AsString();
    const char* classified = Classify(occurrence, bank.rules);
    if (Raw(line.text, kLiquidado) == "L") {
      settled.Apply(line.text, line.number, line.type);
      cols.idSituacao.SetAsString(bank.settledSituation(occurrence, classified));
    } else {
      cols.idSituacao.SetAsString(classified);
      // Comes after the classification, so these codes do not affect the situation. Safra's lie at
      // 166-168, where a settled detail holds the start of its surcharge, hence the read in this
      // branch only.
      core.Grava_Ocorrencia(Raw(line.text, bank.furtherCodes), 3);
    }
  };
  RunFrame(site, kRules, handlers);
}

}  // namespace layouts::fixed::safra_boston
