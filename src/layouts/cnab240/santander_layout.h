#pragma once
// Santander CNAB 240 payment return: the segments as data. Bradesco MultiPag shares the
// fine and interest of its tax segment.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00211::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, At("FILIAL", {178, 4}), At("DOCUMENTO", {182, 10}),
    FieldRule{.name = "NUMERO_BANCO", .pos = {180, 38}});  // only tested for blank

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, FieldRule{.name = "NUMERO_BANCO", .pos = {183, 38}});

inline constexpr const auto& kSegmentO = febraban::kSegmentO;

// The fine and interest lie where the tax code says (FineTable below); MULTA_17 also for
// any other code.
inline constexpr auto kSegmentN = Amend(febraban::kSegmentNWithFines, febraban::NossoNumero({38, 10}),
    FieldRule{.name = "NUMERO_BANCO", .pos = {38, 38}});

inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, Without("MOVIMENTO"));

constexpr layouts::Pos N(std::string_view name) { return layouts::PosOf(kSegmentN, name); }
inline constexpr layouts::cnab240::FineRow kFineRows[] = {
    {"16", N("MULTA_16"), N("JUROS_16"), N("VENC_16")},
    {"17", N("MULTA_17")},
    {"18", N("MULTA_18"), N("JUROS_18")},
    {"22", N("MULTA_22"), N("JUROS_22"), N("VENC_22")},
};
inline constexpr layouts::cnab240::FineTable kFines{kFineRows, N("MULTA_17")};

}  // namespace Cli_pag00211::layout
