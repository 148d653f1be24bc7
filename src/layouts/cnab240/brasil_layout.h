#pragma once
// Banco do Brasil CNAB 240 payment return: the segments as data.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00212::layout {

using namespace layouts::cnab240::segment_tables;

// The payment date and the amount are read by the handler: "00000000" means no date.
inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, febraban::kMovementWithInstruction,
    ReadByHandler("PAGAMENTO"), ReadByHandler("VRPAGO"), febraban::kPaidAsEffected,
    febraban::kAmountSent, febraban::NossoNumero({135, 15}));

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, febraban::kMovementWithInstruction,
    febraban::NossoNumero({203, 15}));

// NUMERO_BANCO only tested for blank.
inline constexpr auto kSegmentO = Amend(febraban::kSegmentO, febraban::kMovementWithInstruction);

inline constexpr auto kSegmentN = Amend(febraban::kSegmentNWithFines, febraban::kMovementWithInstruction,
    febraban::NossoNumero({38, 10}), At("JUROS_22", {219, 14}),
    FieldRule{.name = "MULTA_21", .pos = {187, 15}},
    FieldRule{.name = "JUROS_21", .pos = {202, 15}},
    FieldRule{.name = "VENC_21", .pos = {217, 8}});

// Discounts and accruals on the B line's own row.
inline constexpr const auto& kSegmentB = febraban::kSegmentB;

inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, febraban::kMovementWithInstruction);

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
