/*
 * Says where each value stands in the lines of a Banco do Brasil return, for the reader to pass to
 * the frame segment by segment. Rules with a put name the value they fill; those without are
 * places for the frame or the reader's handlers to look up. The tax segment needs a second step:
 * its fine, interest and due date move with the tax code, so kFineRows picks the places by code
 * from the names in kSegmentN. Renaming a rule therefore means changing its lookups too.
 */
#pragma once
// Banco do Brasil CNAB 240 payment return: the segments as data.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00212::layout {

using layouts::FieldRule;
using layouts::Put;

// The payment date and the amount are read by the handler: "00000000" means no date.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "NOSSONUMERO", .pos = {135, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "PAGAMENTO", .pos = {155, 8}},
    {.name = "VALOR_INFORMADO", .pos = {120, 15}},  // sent by the company; summed by the batch trailer
    {.name = "VRPAGO", .pos = {163, 15}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// All values have a put, so the reader needs no handler for J. Discount, surcharge, payment date
// and amount run on from 115 to 167, and the keys from 183 to 196.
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
    {.name = "NOSSONUMERO", .pos = {203, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// The bank's number has no put and so never reaches the NOSSONUMERO column from here, unlike in
// segments A, J and N.
inline constexpr FieldRule kSegmentO[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {100, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {108, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {123, 4}},
    {.name = "DOCUMENTO", .pos = {127, 10}},
    {.name = "NUMERO_BANCO", .pos = {143, 20}},  // only tested for blank
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// From VENC_22 to JUROS_22 the rules overlap on purpose: they are alternative readings of the same
// stretch, and the ending of a name is the tax code it holds for. At 202, for instance, starts the
// interest of "21" (15 characters) or the fine of "22" (14 characters). None has a put, as
// applying them all would read one tax's digits as another's. No due date is put either; the
// reader sees to it.
inline constexpr FieldRule kSegmentN[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "FILIAL", .pos = {18, 4}},
    {.name = "DOCUMENTO", .pos = {22, 10}},
    {.name = "NOSSONUMERO", .pos = {38, 10}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "PAGAMENTO", .pos = {88, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {96, 15}, .put = Put::Paid},
    {.name = "TRIBUTO", .pos = {133, 2}},
    {.name = "VENC_22", .pos = {135, 8}},
    {.name = "MULTA_17", .pos = {171, 15}},
    {.name = "MULTA_16", .pos = {175, 15}},
    {.name = "MULTA_18", .pos = {180, 15}},
    {.name = "MULTA_21", .pos = {187, 15}},
    {.name = "JUROS_16", .pos = {190, 15}},
    {.name = "JUROS_18", .pos = {195, 15}},
    {.name = "MULTA_22", .pos = {202, 14}},
    {.name = "JUROS_21", .pos = {202, 15}},
    {.name = "VENC_16", .pos = {205, 8}},
    {.name = "VENC_21", .pos = {217, 8}},
    {.name = "JUROS_22", .pos = {219, 14}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Discounts and accruals on the B line's own row.
inline constexpr FieldRule kSegmentB[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "DESCONTO1", .pos = {151, 15}, .put = Put::Discount},
    {.name = "DESCONTO2", .pos = {166, 15}, .put = Put::Discount},
    {.name = "ACRESCIMO1", .pos = {181, 15}, .put = Put::Surcharge},
    {.name = "ACRESCIMO2", .pos = {196, 15}, .put = Put::Surcharge},
};

// Movement and occurrences are the steps the reader asks for on letters it does not name, so their
// places must stay here; keys and values are not asked for.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Takes the places from kSegmentN while compiling, so the table below cannot drift from the
// segment's own rules.
constexpr layouts::Pos N(std::string_view name) { return layouts::PosOf(kSegmentN, name); }
// Each row is a tax code, then the places of its fine, interest and due date, with the last ones
// left out where the tax has none. Code "16" gives the fine at 175 to 189, the interest at 190 to
// 204 and the due date at 205 to 212; code "17" gives just a fine, at 171 to 185.
inline constexpr layouts::cnab240::FineRow kFineRows[] = {
    {"16", N("MULTA_16"), N("JUROS_16"), N("VENC_16")},
    {"17", N("MULTA_17")},
    {"18", N("MULTA_18"), N("JUROS_18")},
    {"21", N("MULTA_21"), N("JUROS_21"), N("VENC_21")},
    {"22", N("MULTA_22"), N("JUROS_22"), N("VENC_22")},
};
inline constexpr layouts::cnab240::FineTable kFines{kFineRows};  // other codes add nothing

}  // namespace Cli_pag00212::layout
