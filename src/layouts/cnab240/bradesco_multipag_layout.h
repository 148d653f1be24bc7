#pragma once
// Bradesco MultiPag (CNAB 240) payment return: the segments as data; its J and tax
// segments are Santander's.
#include "layouts/cnab240/santander_layout.h"

namespace Cli_pag00221::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, Without("VENCIMENTO"),
    FieldRule{.name = "NUMERO_BANCO", .pos = {135, 20}});  // the bank's number of FEBRABAN's segment A

inline constexpr auto kSegmentJ = Amend(Cli_pag00211::layout::kSegmentJ,
    FieldRule{.name = "REGISTRO", .pos = {18, 2}});  // "52": the complement J-52, not read

inline constexpr const auto& kSegmentO = febraban::kSegmentO;

// Santander's tax segment without its NOSSONUMERO.
inline constexpr auto kSegmentN = Amend(Cli_pag00211::layout::kSegmentN, Without("NOSSONUMERO"));

inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, Without("MOVIMENTO"),
    FieldRule{.name = "REGISTRO", .pos = {18, 2}});

// A reference to Santander's table, not a copy. Its places were fixed there, so moving a MULTA,
// JUROS or VENC rule in kSegmentN above does not move where the fine and interest are read; only
// TRIBUTO is looked up in this file's table.
inline constexpr const layouts::cnab240::FineTable& kFines = Cli_pag00211::layout::kFines;

}  // namespace Cli_pag00221::layout
