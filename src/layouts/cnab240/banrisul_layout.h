#pragma once
// Banrisul CNAB 240 payment return: the segments as data. A segment J carries no keys of
// the payable: they come from the server by its bar code. No segment sets NOSSONUMERO.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00218::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr FieldRule kBatchHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "AGENCIA", .pos = {54, 4}},
    {.name = "CONTA", .pos = {62, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr const auto& kSegmentA = febraban::kSegmentA;

// The payment date stands for the due date too.
inline constexpr FieldRule kSegmentD[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {66, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {66, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {74, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {110, 4}},
    {.name = "DOCUMENTO", .pos = {114, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, Without("VRACRESCIMO"), Without("FILIAL"),
    Without("DOCUMENTO"), FieldRule{.name = "CODBARRAS", .pos = {18, 44}});

// The payment date stands for the due date too.
inline constexpr auto kSegmentN = Amend(febraban::kSegmentN,
    FieldRule{.name = "VENCIMENTO", .pos = {88, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"});

// C and the letters not named: nothing of theirs is read but what the frame reads.
inline constexpr const auto& kSegmentOther = febraban::kSegmentOther;

}  // namespace Cli_pag00218::layout
