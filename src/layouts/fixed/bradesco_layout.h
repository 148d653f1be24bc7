#pragma once
// Bradesco Pag-For return, 500 positions: the records as data, for the reader and for the
// writers of fixtures and demo files.
#include "layouts/core/layout.h"

namespace Cli_pag00204::layout {

using layouts::FieldRule;
using layouts::Put;

inline constexpr int kWidth = 500;

inline constexpr FieldRule kHeader[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "DTARQUIVO", .pos = {79, 8}},    // copied as written into edtDataArq
    {.name = "TPPROCESSA", .pos = {106, 1}},  // "1", "2" or "3"; applies to the details after it
    {.name = "SEQUENCIAL", .pos = {495, 6}},
};

// In the order the reader applies them; the keys fall back to 120-133 when 416-429 is blank.
inline constexpr FieldRule kDetail[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "FILIAL_ALT", .pos = {120, 4}},
    {.name = "DOCUMENTO_ALT", .pos = {124, 10}},
    {.name = "FILIAL", .pos = {416, 4}, .put = Put::Text, .column = "CDFILIAL", .fallback = "FILIAL_ALT"},
    {.name = "DOCUMENTO", .pos = {420, 10}, .put = Put::Text, .column = "NRLANBOLPAG", .fallback = "DOCUMENTO_ALT"},
    {.name = "NOSSONUMERO", .pos = {142, 9}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "VENCIMENTO", .pos = {166, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "yyyymmdd"},
    {.name = "VRPAGO", .pos = {205, 15}, .put = Put::Paid},
    {.name = "VRDESCONTO", .pos = {220, 15}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {235, 15}, .put = Put::Surcharge},
    {.name = "DTPAGAMENTO", .pos = {266, 8}, .put = Put::PayDate, .format = "yyyymmdd"},
    {.name = "OCORRENCIAS", .pos = {279, 10}},  // five codes of 2 characters
    {.name = "MOVIMENTO", .pos = {289, 1}},
    {.name = "SEQUENCIAL", .pos = {495, 6}},
};

inline constexpr FieldRule kTrailer[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "QTDREGISTROS", .pos = {2, 6}},  // header and trailer included
    {.name = "VALORTOTAL", .pos = {8, 17}},   // sum of the amounts paid (205-219), 2 implied decimals
    {.name = "SEQUENCIAL", .pos = {495, 6}},
};

}  // namespace Cli_pag00204::layout
