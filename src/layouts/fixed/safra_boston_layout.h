#pragma once
// What the Safra and BankBoston 400-position returns share: the header, and the keys of a
// detail with its settlement mark and occurrence code. Each bank's own positions are in
// safra_layout.h and boston_layout.h.
#include "layouts/core/layout.h"

namespace layouts::fixed::safra_boston {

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

inline constexpr FieldRule kDetailKeys[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "TPINSCRICAO", .pos = {2, 2}},  // "02": only the last 11 characters of the number count
    {.name = "NRINSCRICAO", .pos = {4, 14}},
    {.name = "CONTA", .pos = {18, 8}, .put = Put::Text, .column = "CDCONTA"},
    {.name = "AGENCIA", .pos = {29, 7}, .put = Put::Text, .column = "CDAGENCIA"},
    {.name = "FILIAL", .pos = {38, 4}, .put = Put::Text, .column = "CDFILIAL"},
    {.name = "DOCUMENTO", .pos = {42, 10}, .put = Put::Text, .column = "NRLANBOLPAG"},
    {.name = "VENCIMENTO", .pos = {147, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "LIQUIDADO", .pos = {108, 1}},   // "L": a settled detail
    {.name = "OCORRENCIA", .pos = {109, 2}},
};

inline constexpr FieldRule kTrailer[] = {
    {.name = "TIPO", .pos = {1, 1}},
};

}  // namespace layouts::fixed::safra_boston
