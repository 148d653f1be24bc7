#pragma once
// HSBC CNAB 240 payment return: segments A and J as data, amounts read by their last 13
// digits.

#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00208::layout {

using layouts::FieldRule;
using layouts::Put;

// The whole 15-digit fields are named for the writers; the reader reads their last 13.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "PAGAMENTO", .pos = {94, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO15", .pos = {120, 15}},
    {.name = "VRPAGO", .pos = {122, 13}, .put = Put::Paid},
    {.name = "OCORRENCIA", .pos = {231, 2}},  // the first code: classified at once
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VRDESCONTO15", .pos = {115, 15}},
    {.name = "VRDESCONTO", .pos = {117, 13}, .put = Put::Discount},
    {.name = "VRACRESCIMO15", .pos = {130, 15}},
    {.name = "VRACRESCIMO", .pos = {132, 13}, .put = Put::Surcharge},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO15", .pos = {153, 15}},
    {.name = "VRPAGO", .pos = {155, 13}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {183, 4}},
    {.name = "DOCUMENTO", .pos = {187, 10}},
    {.name = "OCORRENCIA", .pos = {231, 2}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00208::layout
