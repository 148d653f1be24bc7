#pragma once
// How the import dialog shows a working-set row: the line and situation texts, and the
// colour of the situation cell.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00202 {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Last four characters of CDLINHA, as both grids show it.
std::string LineText(std::string_view cdLinha);
// "20" -> text of "20A", "90" -> "90B"...; any other code -> text of the code itself.
std::string SituacaoText(const plat::TMessages& messages, std::string_view code);
// Font colour of the situation cell; nullopt keeps the grid's own colour.
std::optional<Rgb> SituacaoColor(std::string_view code);
// The texts above on the sets of a reading core (CDLINHA of both sets, IDSITUCNABP), as
// the dialog's grids and the command line's review show them.
void ShowReviewTexts(plat::RecordSet& cdsRetorno, plat::RecordSet& cdsErro, const plat::TMessages& messages);
// Filter of the problem grid for the selected row: problems of the file and of its line.
std::string ErroFilterFor(std::string_view cdLinha);

}  // namespace Cli_pag00202
