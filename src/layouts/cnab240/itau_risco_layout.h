#pragma once
// Itaú's alternative CNAB 240 standard: the segments as data.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00222::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, febraban::kMovementWithInstruction,
    febraban::kPaidAsEffected, At("FILIAL", {178, 4}), At("DOCUMENTO", {182, 10}),
    febraban::kAmountSent, febraban::NossoNumero({135, 15}));

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, febraban::kMovementWithInstruction,
    Without("VRACRESCIMO"), At("FILIAL", {193, 4}), At("DOCUMENTO", {197, 10}), febraban::NossoNumero({216, 15}));

// Added to the row of the payment it completes.
inline constexpr FieldRule kSegmentB[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "ACRESCIMO1", .pos = {96, 15}},
    {.name = "ACRESCIMO2", .pos = {111, 15}},
};

inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, Without("MOVIMENTO"));

}  // namespace Cli_pag00222::layout
