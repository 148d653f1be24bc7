/*
 * These tables give the frame and the reader one source for each field's place. A field with a put
 * is stored by the frame when its step runs, while one without is only a named position, looked up
 * for the branch, the document or a hook. Segments A and J fill a payment's row this way; B has no
 * put at all, so its reader's hook does the storing.
 */
#pragma once
// HSBC's own payment return layout (266) on the CNAB 240 records: the segments as data.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00220::layout {

using layouts::FieldRule;
using layouts::Put;

// There is no due date here: the hook for segment B writes it into the row later.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "INSTRUCAO", .pos = {16, 2}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "PAGAMENTO", .pos = {94, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "OCORRENCIA", .pos = {231, 2}},  // the first code: classified at once
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// MOVIMENTO, INSTRUCAO and OCORRENCIA must stay where kSegmentA has them, because the payment hook
// reads J lines with the positions of A.
inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "INSTRUCAO", .pos = {16, 2}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {130, 15}, .put = Put::Surcharge},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {183, 4}},
    {.name = "DOCUMENTO", .pos = {187, 10}},
    {.name = "OCORRENCIA", .pos = {231, 2}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Applied to the row of the payment it names, in this order; it keeps no row of its own.
inline constexpr FieldRule kSegmentB[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "VENCIMENTO", .pos = {128, 8}},
    {.name = "DESCONTO1", .pos = {166, 15}},
    {.name = "DESCONTO2", .pos = {151, 15}},
    {.name = "ACRESCIMO1", .pos = {181, 15}},
    {.name = "ACRESCIMO2", .pos = {196, 15}},
    {.name = "FILIAL", .pos = {211, 4}},
    {.name = "DOCUMENTO", .pos = {215, 10}},
};

// The reader gives this table no steps, so such a line stores nothing, yet it still counts in the
// record totals.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00220::layout
