#pragma once
// The payment return of Banco Mercantil and of Banco Rural, 400 positions: one layout, the
// banks differ only in the codes their header may carry.
#include "layouts/core/layout.h"

namespace layouts::fixed::mercantil_rural {

using layouts::FieldRule;
using layouts::Put;

inline constexpr int kWidth = 400;
// The file kind of the header's TPARQUIVO that this layout reads as a return; what its
// remittance holds there is not known, so none is named.
inline constexpr std::string_view kReturnKind = "1";
inline constexpr std::string_view kRemittanceKind = "";

inline constexpr FieldRule kHeader[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "TPARQUIVO", .pos = {2, 1}},  // "1": a return
    {.name = "AGENCIA", .pos = {27, 4}},   // of the debited account, for the details after it
    {.name = "CONTA", .pos = {31, 10}},
    {.name = "CDBANCO", .pos = {77, 3}},
};

// In the order the reader applies them: one date is both the due and the payment date.
inline constexpr FieldRule kDetail[] = {
    {.name = "TIPO", .pos = {1, 1}},
    {.name = "FILIAL", .pos = {32, 4}, .put = Put::Text, .column = "CDFILIAL"},
    {.name = "DOCUMENTO", .pos = {36, 10}, .put = Put::Text, .column = "NRLANBOLPAG"},
    {.name = "DATA", .pos = {111, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "yyyymmdd"},
    {.name = "VRPAGO", .pos = {132, 14}, .put = Put::Paid},
    {.name = "DATA_PAGAMENTO", .pos = {111, 8}, .put = Put::PayDate, .format = "yyyymmdd"},
    {.name = "OCORRENCIA", .pos = {109, 2}},
    {.name = "FLAGS", .pos = {295, 20}},  // read only with occurrence "04": "1" marks a reason
};

inline constexpr FieldRule kTrailer[] = {
    {.name = "TIPO", .pos = {1, 1}},
};

}  // namespace layouts::fixed::mercantil_rural
