#pragma once
// Banestes payment return, 400 positions. A transfer ("TED") holds its payment date, status,
// return code and message in other positions than the other kinds, and no discount.
#include "layouts/core/layout.h"

namespace Cli_pag00214::layout {

using layouts::FieldRule;
using layouts::Put;

inline constexpr int kWidth = 400;
// The file kind of the header's TPARQUIVO: a return, and the company's own remittance.
inline constexpr std::string_view kReturnKind = "2";
inline constexpr std::string_view kRemittanceKind = "1";

inline constexpr FieldRule kHeader[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "TPARQUIVO", .pos = {2, 1}},  // "2": a return
    {.name = "CDBANCO", .pos = {77, 3}},
};

// The table applies the keys and the amount paid; the rest is read by the handler.
inline constexpr FieldRule kDetail[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "TPINSCRICAO", .pos = {2, 2}},  // "02": only the last 11 characters of the number count
    {.name = "NRINSCRICAO", .pos = {4, 14}},
    {.name = "CONTA", .pos = {18, 11}, .put = Put::Text, .column = "CDCONTA"},  // debited; gives the agency
    {.name = "FILIAL", .pos = {34, 4}, .put = Put::Text, .column = "CDFILIAL"},
    {.name = "DOCUMENTO", .pos = {38, 10}, .put = Put::Text, .column = "NRLANBOLPAG"},
    {.name = "VRPAGO", .pos = {105, 13}, .put = Put::Paid},
    {.name = "TPPAGAMENTO", .pos = {118, 3}},  // "TED", "OP " or another kind
    {.name = "REJEICAO", .pos = {390, 5}},     // "00000": nothing rejected
    // Kinds other than "TED".
    {.name = "STATUS", .pos = {85, 2}},
    {.name = "VRDESCONTO", .pos = {177, 13}},  // not for "OP "
    {.name = "RETORNO", .pos = {231, 2}},
    {.name = "MENSAGEM", .pos = {233, 75}},
    {.name = "DTPAGAMENTO", .pos = {371, 8}},  // "ddmmyyyy"
    // "TED".
    {.name = "STATUS_TED", .pos = {93, 2}},
    {.name = "RETORNO_TED", .pos = {290, 2}},
    {.name = "MENSAGEM_TED", .pos = {292, 75}},
    {.name = "DTPAGAMENTO_TED", .pos = {367, 8}},  // "ddmmyyyy"
};

inline constexpr FieldRule kTrailer[] = {
    {.name = "TIPO", .pos = {1, 1}},
};

}  // namespace Cli_pag00214::layout
