#pragma once
// HSBC CNAB 240 payment return: segments A and J as data, amounts read by their last 13
// digits.

#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00208::layout {

using namespace layouts::cnab240::segment_tables;

// The whole 15-digit fields are named for the writers; the reader reads their last 13.
inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, febraban::kMovementWithInstruction,
    Without("VENCIMENTO"), At("PAGAMENTO", {94, 8}), At("VRPAGO", {122, 13}),
    FieldRule{.name = "VRPAGO15", .pos = {120, 15}},
    FieldRule{.name = "OCORRENCIA", .pos = {231, 2}});  // the first code: classified at once

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, febraban::kMovementWithInstruction,
    Without("VENCIMENTO"), At("VRDESCONTO", {117, 13}), At("VRACRESCIMO", {132, 13}), At("VRPAGO", {155, 13}),
    FieldRule{.name = "VRDESCONTO15", .pos = {115, 15}},
    FieldRule{.name = "VRACRESCIMO15", .pos = {130, 15}},
    FieldRule{.name = "VRPAGO15", .pos = {153, 15}},
    FieldRule{.name = "OCORRENCIA", .pos = {231, 2}});

inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, febraban::kMovementWithInstruction);

}  // namespace Cli_pag00208::layout
