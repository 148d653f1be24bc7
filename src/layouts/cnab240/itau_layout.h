/*
 * Each table says where a segment's fields lie and, through its put, which of them the frame
 * stores. Due dates and texts go in with the keys, amounts and payment dates with the values, each
 * group in table order. Segment N departs from this: its dates and amounts have no put, and
 * kTaxPlaces picks their positions by tax code for the reader's hook.
 */
#pragma once
// Itaú (and Sicredi) CNAB 240 payment return: the segments as data, for the reader and
// for the writers of fixtures and demo files.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00205::layout {

using layouts::FieldRule;
using layouts::Pos;
using layouts::Put;

// Two amounts and two dates must not be confused: VALOR_INFORMADO at 120 only feeds the batch sum,
// while VRPAGO at 163 is stored as paid; 94 holds the due date and 155 the payment date.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "NOSSONUMERO", .pos = {135, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VALOR_INFORMADO", .pos = {120, 15}},  // sent by the company; summed by the batch trailer
    {.name = "VRPAGO", .pos = {163, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// With no VALOR_INFORMADO in this table, VRPAGO serves both as the stored amount and as the part
// added to the batch sum.
inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {183, 4}},
    {.name = "DOCUMENTO", .pos = {187, 10}},
    {.name = "NOSSONUMERO", .pos = {216, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Table order is not file order: PAGAMENTO at 137 is listed, and so applied, before VRPAGO at 122.
inline constexpr FieldRule kSegmentO[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VENCIMENTO", .pos = {96, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {137, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {122, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {175, 4}},
    {.name = "DOCUMENTO", .pos = {179, 10}},
    {.name = "NOSSONUMERO", .pos = {216, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// The tax code chooses where the dates and the amount lie; one field per place.
inline constexpr FieldRule kSegmentN[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "TRIBUTO", .pos = {18, 2}},
    {.name = "VALOR_01", .pos = {86, 14}},
    {.name = "DATA_01", .pos = {100, 8}},  // due and payment date of "01" and unknown codes
    {.name = "VALOR_02", .pos = {106, 14}},  // "02", "03" and unknown codes
    {.name = "VENC_02", .pos = {120, 8}},
    {.name = "PAGTO_02", .pos = {128, 8}},
    {.name = "VALOR_04", .pos = {120, 14}},
    {.name = "VENC_04", .pos = {134, 8}},
    {.name = "PAGTO_04", .pos = {142, 8}},
    {.name = "VALOR_05", .pos = {125, 14}},
    {.name = "VENC_05", .pos = {139, 8}},
    {.name = "PAGTO_05", .pos = {147, 8}},
    {.name = "DATA_11", .pos = {144, 8}},
    {.name = "VALOR_11", .pos = {152, 14}},
    {.name = "FILIAL", .pos = {196, 4}},
    {.name = "DOCUMENTO", .pos = {200, 10}},
    {.name = "NOSSONUMERO", .pos = {216, 10}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Any other segment (B, ...): only what every detail carries.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Where one group of tax codes keeps its dates and amount. The places of different codes overlap,
// so a line must be read with a single row: position 120 starts the due date for "02" but the
// amount for "04".
struct TaxPlaces {
  // The second is empty when the row serves one code, and the lookup then ignores it.
  std::string_view codes[2];
  // due and paid may be the same position: "01" and "11" carry one date, which the hook stores as
  // both.
  Pos due, paid, amount;
};
// Taking positions by name from kSegmentN keeps them in one place, so moving a field there moves
// it for the reader too. N("VALOR_04"), for example, gives position 120 and length 14. As
// kTaxPlaces is constexpr, the look-ups are done at compile time.
constexpr Pos N(std::string_view name) { return layouts::PosOf(kSegmentN, name); }
// The last row serves every code not listed.
inline constexpr TaxPlaces kTaxPlaces[] = {
    {{"01", ""}, N("DATA_01"), N("DATA_01"), N("VALOR_01")},
    {{"02", "03"}, N("VENC_02"), N("PAGTO_02"), N("VALOR_02")},
    {{"04", ""}, N("VENC_04"), N("PAGTO_04"), N("VALOR_04")},
    {{"05", ""}, N("VENC_05"), N("PAGTO_05"), N("VALOR_05")},
    {{"11", ""}, N("DATA_11"), N("DATA_11"), N("VALOR_11")},
    {{"", ""}, N("DATA_01"), N("DATA_01"), N("VALOR_02")},
};

}  // namespace Cli_pag00205::layout
