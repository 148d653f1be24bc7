/*
 * Holds the field positions of each segment as tables that sicoob.cpp pairs with the steps to run
 * on a line. A row with a Put stores its value; one without only names a position, given as
 * 1-based start and length. The segments place the same field differently, so a position must not
 * be copied from one table to another.
 */
#pragma once
// Sicoob CNAB 240 payment return: the segments as data.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00219::layout {

using layouts::FieldRule;
using layouts::Put;

// Branch and document come before the dates here, at 74-77 and 78-87. The amount sent (120-134)
// and the amount paid (163-177) are separate fields, and only the second has a Put.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VALOR_INFORMADO", .pos = {120, 15}},  // sent by the company; summed by the batch trailer
    {.name = "VRPAGO", .pos = {163, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Discount, surcharge, payment date and paid amount follow each other without a gap: 115-129,
// 130-144, 145-152 and 153-167. A changed length therefore shifts its neighbours. Branch and
// document come after them, at 183-186 and 187-196.
inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {130, 15}, .put = Put::Surcharge},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {183, 4}},
    {.name = "DOCUMENTO", .pos = {187, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Its amounts stay on the B line's own row.
inline constexpr FieldRule kSegmentB[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "DESCONTO1", .pos = {151, 15}, .put = Put::Discount},
    {.name = "DESCONTO2", .pos = {166, 15}, .put = Put::Discount},
    {.name = "ACRESCIMO1", .pos = {181, 15}, .put = Put::Surcharge},
    {.name = "ACRESCIMO2", .pos = {196, 15}, .put = Put::Surcharge},
};

// Any other letter is read as a payment without keys, outside its batch.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {163, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00219::layout
