// Mercantil and Rural: the header carries the debited account to the details; a detail's
// situation follows its occurrence code, and a rejection lists the flags of its reasons.
#include "layouts/fixed/mercantil_rural.h"

#include <algorithm>

#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"
#include "layouts/fixed/fixed_frame.h"
#include "layouts/fixed/mercantil_rural_layout.h"
#include "platform/text.h"

namespace layouts::fixed::mercantil_rural {

namespace {

// Positions are looked up by name at compile time, so a field moved in the layout moves here too.
constexpr auto kTpArquivo = PosOf(kHeader, "TPARQUIVO");
constexpr auto kAgencia = PosOf(kHeader, "AGENCIA");
constexpr auto kConta = PosOf(kHeader, "CONTA");
constexpr auto kCdBanco = PosOf(kHeader, "CDBANCO");
constexpr auto kOcorrencia = PosOf(kDetail, "OCORRENCIA");
constexpr auto kFlags = PosOf(kDetail, "FLAGS");

constexpr FrameRules kRules = [] {
  FrameRules r = kFixedWidth;
  r.lineCheckDisablesConfirma = false;
  r.blankTypeIsInvalid = false;
  r.blankLineEndsLikeOthers = true;
  r.endOfLine = EndOfLine::Post;
  return r;
}();

// Any code not listed, a blank one included, falls through to kSituSemRetorno. Only "04" is a
// rejection, and the detail handler tests for the same code before it decodes the flags.
const char* Situation(std::string_view code) {
  if (code == "04") return Cli_pag00202::kSituRejeitado;
  if (code == "03" || code == "05") return Cli_pag00202::kSituLiquidado;
  if (code == "01" || code == "02") return Cli_pag00202::kSituAgendado;
  return Cli_pag00202::kSituSemRetorno;
}

}  // namespace

// Turns each "1" into its position in the record: with the field starting at 295, "01100" is
// examined up to its fourth character and gives "296297". The positions all have three digits, so
// the list needs no separator.
std::string DecodeFlags(std::string_view flags) {
  // Signed on purpose: a blank field gives 0 and the loop bound becomes -1, so nothing is
  // examined. An unsigned size would wrap round to a huge bound.
  const auto trimmed = static_cast<std::ptrdiff_t>(plat::AllTrim(flags).size());
  std::string list;
  for (std::ptrdiff_t i = 1; i <= trimmed - 1; ++i)
    if (flags[static_cast<std::size_t>(i - 1)] == '1') list += std::to_string(kFlags.start - 1 + i);
  return list;
}

void ReadReturn(ReaderSite& site, std::span<const std::string_view> acceptedCodes) {
  ReadingCore& core = site.Core();
  RetornoColumns& cols = core.BindColumns();
  const BoundLayout detail(core, kDetail);
  // Shared by the two handlers through reference captures; both are empty until a header has been
  // read.
  std::string agency, account;  // of the last header

  Handlers handlers;
  handlers.header = [&](const Line& line) {
    const std::string_view bank = Raw(line.text, kCdBanco);
    // A wrong bank or file kind is recorded, yet the account is still taken from this header for
    // the details that follow.
    if (std::find(acceptedCodes.begin(), acceptedCodes.end(), bank) == acceptedCodes.end())
      core.Problem(line.number, "BANCO_INV", "S");
    if (Raw(line.text, kTpArquivo) != "1") core.Problem(line.number, "RET_INV", "S");
    agency = Text(line.text, kAgencia);
    account = Text(line.text, kConta);
  };
  handlers.detail = [&](const Line& line) {
    core.MarkPayable(line.number);
    cols.cdAgencia.SetAsString(agency);
    cols.cdConta.SetAsString(account);
    detail.Apply(line.text, line.number, line.type);
    const std::string_view code = Raw(line.text, kOcorrencia);
    // A blank code is reported and the detail still gets a situation, the fallback of Situation.
    if (plat::EmptyString(code)) core.Problem(line.number, "INFRET_NINF", "N");
    cols.idSituacao.SetAsString(Situation(code));
    // The flags are read for "04" alone; the 3 matches the width of the positions DecodeFlags
    // writes.
    if (code == "04") core.Grava_Ocorrencia(DecodeFlags(Raw(line.text, kFlags)), 3);
  };
  // The totals keep their default, since this trailer layout names no count or amount.
  RunFrame(site, kRules, handlers);
}

}  // namespace layouts::fixed::mercantil_rural

namespace Cli_pag00213 {
void Retorno_Mercantil(layouts::ReaderSite& site) {
  static constexpr std::string_view kCodes[] = {"389"};
  layouts::fixed::mercantil_rural::ReadReturn(site, kCodes);
}
}  // namespace Cli_pag00213

namespace Cli_pag00216 {
void Retorno_Rural(layouts::ReaderSite& site) {
  // Either code passes in any header.
  static constexpr std::string_view kCodes[] = {"453", "749"};
  layouts::fixed::mercantil_rural::ReadReturn(site, kCodes);
}
}  // namespace Cli_pag00216
