/*
 * Maps stored codes and line numbers to what the grids display, leaving the stored values alone.
 * ShowReviewTexts installs the text functions on the sets, while colour and filter are asked for
 * separately.
 */
#include "import/review_rules.h"

#include "platform/text.h"

namespace Cli_pag00202 {

// Display only: a CDLINHA ending in 12345 shows 2345, while ErroFilterFor compares the full value.
std::string LineText(std::string_view cdLinha) { return plat::Right(cdLinha, 4); }

std::string SituacaoText(const plat::TMessages& messages, std::string_view code) {
  static const struct { const char* code; const char* key; } kKeys[] = {
      {"20", "20A"}, {"90", "90B"}, {"00", "00C"}, {"01", "01D"}, {"10", "10E"}, {"30", "30T"}};
  for (const auto& k : kKeys)
    if (code == k.code) return messages.Msg(k.key);
  return messages.Msg(code);
}

std::optional<Rgb> SituacaoColor(std::string_view code) {
  if (code == "90") return Rgb{0, 128, 0};
  if (code == "01") return Rgb{255, 0, 0};
  if (code == "20") return Rgb{128, 128, 0};
  if (code == "30") return Rgb{0, 0, 255};
  return std::nullopt;
}

std::string ErroFilterFor(std::string_view cdLinha) {
  // Exactly as the screen has always set it: no blank before OR.
  return "CDGERAL = 'S'OR CDLINHA = '" + std::string(cdLinha) + "'";
}

void ShowReviewTexts(plat::RecordSet& cdsRetorno, plat::RecordSet& cdsErro, const plat::TMessages& messages) {
  const auto lineText = [](const plat::Field& f) { return LineText(f.AsString()); };
  cdsRetorno.SetGetText("CDLINHA", lineText);
  cdsErro.SetGetText("CDLINHA", lineText);
  // The messages are captured by reference, so they must outlive this display function on
  // cdsRetorno.
  cdsRetorno.SetGetText("IDSITUCNABP", [&messages](const plat::Field& f) { return SituacaoText(messages, f.AsString()); });
}

}  // namespace Cli_pag00202
