#pragma once
// Banco Safra payment return, 400 positions: the shared header and keys with Safra's own
// amounts of a settled detail and further code of an unsettled one.
#include "layouts/fixed/layout_join.h"
#include "layouts/fixed/safra_boston_layout.h"

namespace Cli_pag00209::layout {

using layouts::FieldRule;
using layouts::Put;
namespace shared = layouts::fixed::safra_boston;

inline constexpr int kWidth = shared::kWidth;
inline constexpr auto& kHeader = shared::kHeader;
inline constexpr auto& kTrailer = shared::kTrailer;

// A settled detail, in the order the values are converted.
inline constexpr FieldRule kSettled[] = {
    {.name = "VRACRESCIMO", .pos = {166, 13}, .put = Put::Surcharge},
    {.name = "VRDESCONTO", .pos = {192, 13}, .put = Put::Discount},
    {.name = "VRDESCONTO2", .pos = {205, 13}, .put = Put::Discount},
    {.name = "VRPAGO", .pos = {218, 13}, .put = Put::Paid},
    {.name = "DTPAGAMENTO", .pos = {385, 6}, .put = Put::PayDate, .format = "ddmmyy"},
};

// An unsettled detail: the code that replaces the occurrence code.
inline constexpr FieldRule kUnsettled[] = {
    {.name = "OCORRENCIAS", .pos = {166, 3}},
};

inline constexpr auto kDetail = layouts::fixed::JoinLayouts(shared::kDetailKeys, kSettled, kUnsettled);

}  // namespace Cli_pag00209::layout
