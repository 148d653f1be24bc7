/*
 * Tables of places, each a 1-based start and a length, that the MultiPag reader hands to the frame
 * with one table per segment letter. A rule with a put also says which value its text becomes; one
 * without only gives a place, such as the keys or the places the reader looks up by name with
 * PosOf. The names are therefore part of the contract: REGISTRO and TRIBUTO are asked for by the
 * reader as text.
 */
#pragma once
// Bradesco MultiPag (CNAB 240) payment return: the segments as data; the tax segment's
// fine and interest are Santander's.
#include "layouts/cnab240/santander_layout.h"

namespace Cli_pag00221::layout {

using layouts::FieldRule;
using layouts::Put;

// No due date is set from a segment A, as the table has no rule for one. Amount, bank's number and
// payment date adjoin: 120 to 134, 135 to 154 and 155 to 162.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "NUMERO_BANCO", .pos = {135, 20}},  // the bank's number of FEBRABAN's segment A
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// NUMERO_BANCO spans 183 to 220 and so takes in FILIAL (183 to 186) and DOCUMENTO (187 to 196): a
// line with either key filled never shows it blank.
inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "REGISTRO", .pos = {18, 2}},  // "52": the complement J-52, not read
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {130, 15}, .put = Put::Surcharge},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {183, 4}},
    {.name = "DOCUMENTO", .pos = {187, 10}},
    {.name = "NUMERO_BANCO", .pos = {183, 38}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Due date, payment date, amount and keys follow one another without a gap from 92 to 136; the
// bank's number stands apart at 143 to 162. There is no discount or surcharge to put.
inline constexpr FieldRule kSegmentO[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {100, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {108, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {123, 4}},
    {.name = "DOCUMENTO", .pos = {127, 10}},
    {.name = "NUMERO_BANCO", .pos = {143, 20}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Santander's tax segment without its NOSSONUMERO.
inline constexpr FieldRule kSegmentN[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "FILIAL", .pos = {18, 4}},
    {.name = "DOCUMENTO", .pos = {22, 10}},
    {.name = "NUMERO_BANCO", .pos = {38, 38}},
    {.name = "PAGAMENTO", .pos = {88, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {96, 15}, .put = Put::Paid},
    {.name = "TRIBUTO", .pos = {133, 2}},
    {.name = "VENC_22", .pos = {135, 8}},
    {.name = "MULTA_17", .pos = {171, 15}},
    {.name = "MULTA_16", .pos = {175, 15}},
    {.name = "MULTA_18", .pos = {180, 15}},
    {.name = "JUROS_16", .pos = {190, 15}},
    {.name = "JUROS_18", .pos = {195, 15}},
    {.name = "MULTA_22", .pos = {202, 14}},
    {.name = "VENC_16", .pos = {205, 8}},
    {.name = "JUROS_22", .pos = {216, 14}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Without keys, dates or amounts, and with no put, this table gives a line no payment values.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "REGISTRO", .pos = {18, 2}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// A reference to Santander's table, not a copy. Its places were fixed there, so moving a MULTA,
// JUROS or VENC rule in kSegmentN above does not move where the fine and interest are read; only
// TRIBUTO is looked up in this file's table.
inline constexpr const layouts::cnab240::FineTable& kFines = Cli_pag00211::layout::kFines;

}  // namespace Cli_pag00221::layout
