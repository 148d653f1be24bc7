#pragma once
// HSBC's own payment return layout (266) on the CNAB 240 records: the segments as data.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00220::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr FieldRule kInstructionRule{.name = "INSTRUCAO", .pos = {16, 2}};
inline constexpr FieldRule kFirstCodeRule{.name = "OCORRENCIA", .pos = {231, 2}};  // classified at once

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, Without("VENCIMENTO"), At("PAGAMENTO", {94, 8}),
    kInstructionRule, kFirstCodeRule);

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, kInstructionRule, kFirstCodeRule);

// Applied to the row of the payment it names, in this order; it keeps no row of its own.
inline constexpr auto kSegmentB = Amend(febraban::kSegmentB,
    ReadByHandler("DESCONTO1"), At("DESCONTO1", {166, 15}), ReadByHandler("DESCONTO2"), At("DESCONTO2", {151, 15}),
    ReadByHandler("ACRESCIMO1"), ReadByHandler("ACRESCIMO2"),
    FieldRule{.name = "VENCIMENTO", .pos = {128, 8}},
    FieldRule{.name = "FILIAL", .pos = {211, 4}},
    FieldRule{.name = "DOCUMENTO", .pos = {215, 10}});

inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, Without("MOVIMENTO"));

}  // namespace Cli_pag00220::layout
