#pragma once
// BankBoston payment return, 400 positions: the shared header and keys with BankBoston's
// own amounts of a settled detail and further codes of an unsettled one.
#include "layouts/fixed/layout_join.h"
#include "layouts/fixed/safra_boston_layout.h"

namespace Cli_pag00215::layout {

using layouts::FieldRule;
using layouts::Put;
namespace shared = layouts::fixed::safra_boston;

inline constexpr int kWidth = shared::kWidth;
inline constexpr auto& kHeader = shared::kHeader;
inline constexpr auto& kTrailer = shared::kTrailer;

// A settled detail, in the order the values are converted.
inline constexpr FieldRule kSettled[] = {
    {.name = "VRDESCONTO", .pos = {255, 13}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {357, 13}, .put = Put::Surcharge},
    {.name = "VRPAGO", .pos = {372, 13}, .put = Put::Paid},
    {.name = "DTPAGAMENTO", .pos = {385, 6}, .put = Put::PayDate, .format = "ddmmyy"},
};

// An unsettled detail: up to fourteen codes of 3 characters that replace the occurrence code.
inline constexpr FieldRule kUnsettled[] = {
    {.name = "OCORRENCIAS", .pos = {313, 42}},
};

inline constexpr auto kDetail = layouts::fixed::JoinLayouts(shared::kDetailKeys, kSettled, kUnsettled);

}  // namespace Cli_pag00215::layout
