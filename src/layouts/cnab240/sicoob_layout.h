#pragma once
// Sicoob CNAB 240 payment return: the segments as data.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00219::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, febraban::kMovementWithInstruction,
    febraban::kPaidAsEffected, febraban::kAmountSent);

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, febraban::kMovementWithInstruction);

// Its amounts stay on the B line's own row.
inline constexpr const auto& kSegmentB = febraban::kSegmentB;

// Any other letter is read as a payment without keys, outside its batch.
inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, febraban::kMovementWithInstruction,
    FieldRule{.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    FieldRule{.name = "VRPAGO", .pos = {163, 15}, .put = Put::Paid});

}  // namespace Cli_pag00219::layout
