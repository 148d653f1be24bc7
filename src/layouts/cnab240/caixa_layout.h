#pragma once
// Caixa Econômica Federal CNAB 240 payment return: the segments as data. A segment J
// carries no keys of the payable: they come from the server by its bar code.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00217::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr FieldRule kBatchHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "AGENCIA", .pos = {54, 4}},
    {.name = "CONTA", .pos = {59, 13}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, At("FILIAL", {178, 4}), At("DOCUMENTO", {182, 10}),
    febraban::NossoNumero({135, 9}));

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, Without("FILIAL"), Without("DOCUMENTO"),
    FieldRule{.name = "CODBARRAS", .pos = {18, 44}},
    febraban::NossoNumero({203, 9}),
    FieldRule{.name = "VRDOCUMENTO", .pos = {100, 15}},
    FieldRule{.name = "REFEMPRESA", .pos = {183, 6}});

// One text of six stands for both keys; CDFILIAL keeps what its four characters hold.
inline constexpr FieldRule kSegmentK[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {37, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "FILIAL", .pos = {74, 6}},
    {.name = "DOCUMENTO", .pos = {74, 6}},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// B, Z and the letters not named: nothing of theirs is read but what the frame reads.
inline constexpr const auto& kSegmentOther = febraban::kSegmentOther;

}  // namespace Cli_pag00217::layout
