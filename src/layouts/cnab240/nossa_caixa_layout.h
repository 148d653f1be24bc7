#pragma once
// Nossa Caixa CNAB 240 payment return: the segments as data.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00207::layout {

using namespace layouts::cnab240::segment_tables;

// The payment date is the due date too.
inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, febraban::kMovementWithInstruction,
    At("VENCIMENTO", {155, 8}), febraban::NossoNumero({135, 20}));

// Every other segment carries discounts and surcharges on its own row.
inline constexpr auto kSegmentOther = Amend(febraban::kSegmentB, FieldRule{.name = "OCORRENCIAS", .pos = {231, 10}});

// The batch header's account lies here, not at the usual 59-70.
inline constexpr FieldRule kBatchHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "LOTE", .pos = {4, 4}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "AGENCIA", .pos = {54, 5}},
    {.name = "CONTA", .pos = {63, 9}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00207::layout
