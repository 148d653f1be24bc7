#pragma once
// The records every CNAB 240 return shares, as data for the frame and for the writers of
// fixtures and demo files. The segments are FEBRABAN's (febraban_layout.h), amended in each
// bank's own layout header.
#include "layouts/core/layout.h"

namespace layouts::cnab240::layout {

using layouts::FieldRule;
using layouts::Put;

inline constexpr int kWidth = 240;
// TPARQUIVO of the file header: a return, and the company's own remittance.
inline constexpr std::string_view kReturnKind = "2";
inline constexpr std::string_view kRemittanceKind = "1";

inline constexpr FieldRule kFileHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "LOTE", .pos = {4, 4}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "TPINSCRICAO", .pos = {18, 1}},  // "1" an individual's 11 digits, else 14
    {.name = "INSCRICAO", .pos = {19, 14}},
    {.name = "TPARQUIVO", .pos = {143, 1}},  // "2": a return
    {.name = "DTARQUIVO", .pos = {144, 8}},
    {.name = "VERSAO", .pos = {164, 3}},  // of the file's layout, as the bank names it
};

// Agency and account lie at slightly different places per bank: the frame reads them
// with the positions of the reader's rules; these names are for the writers.
inline constexpr FieldRule kBatchHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "LOTE", .pos = {4, 4}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SERVICO", .pos = {10, 2}},
    {.name = "VERSAO", .pos = {14, 3}},  // of the batch's layout
    {.name = "AGENCIA", .pos = {53, 5}},
    {.name = "AGENCIA6", .pos = {53, 6}},
    {.name = "CONTA", .pos = {59, 12}},
    {.name = "DV", .pos = {71, 1}},
    {.name = "DAC", .pos = {72, 1}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kBatchTrailer[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "LOTE", .pos = {4, 4}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "QTDREGISTROS", .pos = {18, 6}},  // the batch's header and trailer included
    {.name = "VALORTOTAL", .pos = {24, 18}},   // sum of the payments, 2 implied decimals
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kFileTrailer[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "LOTE", .pos = {4, 4}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "QTDLOTES", .pos = {18, 6}},
    {.name = "QTDREGISTROS", .pos = {24, 6}},  // every record of the file, its header and trailer included
};

// Positions every detail shares; the segments' tables name them too, for the writers.
inline constexpr Pos kRecordType{8, 1};
inline constexpr Pos kSegmentLetter{14, 1};
inline constexpr Pos kOccurrences{231, 10};

}  // namespace layouts::cnab240::layout
