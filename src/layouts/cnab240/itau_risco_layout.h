/*
 * Describes the lines of this return as tables, one per segment, that the reader in itau_risco.cpp
 * hands to RunFrame. Each row gives a field's name, its 1-based start and its length. A row with a
 * Put also says how the value is stored, while a row without one only marks a position, which code
 * can look up by name with PosOf.
 */
#pragma once
// Itaú's alternative CNAB 240 standard: the segments as data.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00222::layout {

using layouts::FieldRule;
using layouts::Put;

// The amount sent, at 120-134, has no Put, so only 163-177 is stored as paid. OCORRENCIAS is found
// by its name from itau_risco.cpp, so a rename has to be made in both places.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "NOSSONUMERO", .pos = {135, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VALOR_INFORMADO", .pos = {120, 15}},  // sent by the company; summed by the batch trailer
    {.name = "VRPAGO", .pos = {163, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {178, 4}},
    {.name = "DOCUMENTO", .pos = {182, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},  // classified at once
};

// Branch and document lie at 193-196 and 197-206 here, not at segment A's 178-181 and 182-191. No
// row covers 130-144, between discount and payment date.
inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {193, 4}},
    {.name = "DOCUMENTO", .pos = {197, 10}},
    {.name = "NOSSONUMERO", .pos = {216, 15}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Added to the row of the payment it completes.
inline constexpr FieldRule kSegmentB[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "ACRESCIMO1", .pos = {96, 15}},
    {.name = "ACRESCIMO2", .pos = {111, 15}},
};

// No row has a Put, so these lines store no amount or date through the table.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00222::layout
