#pragma once
// Nossa Caixa CNAB 240 payment return: the segments as data.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00207::layout {

using layouts::FieldRule;
using layouts::Put;

// The payment date is the due date too.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "NOSSONUMERO", .pos = {135, 20}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "VENCIMENTO", .pos = {155, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Every other segment carries discounts and surcharges on its own row.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "DESCONTO1", .pos = {151, 15}, .put = Put::Discount},
    {.name = "DESCONTO2", .pos = {166, 15}, .put = Put::Discount},
    {.name = "ACRESCIMO1", .pos = {181, 15}, .put = Put::Surcharge},
    {.name = "ACRESCIMO2", .pos = {196, 15}, .put = Put::Surcharge},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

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
