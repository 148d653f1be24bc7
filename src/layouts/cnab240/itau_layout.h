#pragma once
// Itaú (and Sicredi) CNAB 240 payment return: the segments as data, for the reader and
// for the writers of fixtures and demo files.
#include "layouts/cnab240/febraban_layout.h"

namespace Cli_pag00205::layout {

using namespace layouts::cnab240::segment_tables;

inline constexpr auto kSegmentA = Amend(febraban::kSegmentA, febraban::kMovementWithInstruction,
    febraban::kPaidAsEffected, febraban::kAmountSent, febraban::NossoNumero({135, 15}));

inline constexpr auto kSegmentJ = Amend(febraban::kSegmentJ, febraban::kMovementWithInstruction,
    Without("VRACRESCIMO"),
    febraban::NossoNumero({216, 15}));

inline constexpr auto kSegmentO = Amend(febraban::kSegmentO, febraban::kMovementWithInstruction,
    At("VENCIMENTO", {96, 8}), At("PAGAMENTO", {137, 8}), At("VRPAGO", {122, 15}),
    At("FILIAL", {175, 4}), At("DOCUMENTO", {179, 10}), Without("NUMERO_BANCO"),
    febraban::NossoNumero({216, 15}));

// The tax code chooses where the dates and the amount lie; one field per place.
inline constexpr FieldRule kSegmentN[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 3}},
    {.name = "TRIBUTO", .pos = {18, 2}},
    {.name = "VALOR_01", .pos = {86, 14}},
    {.name = "DATA_01", .pos = {100, 8}},  // due and payment date of "01" and unknown codes
    {.name = "VALOR_02", .pos = {106, 14}},  // "02", "03" and unknown codes
    {.name = "VENC_02", .pos = {120, 8}},
    {.name = "PAGTO_02", .pos = {128, 8}},
    {.name = "VALOR_04", .pos = {120, 14}},
    {.name = "VENC_04", .pos = {134, 8}},
    {.name = "PAGTO_04", .pos = {142, 8}},
    {.name = "VALOR_05", .pos = {125, 14}},
    {.name = "VENC_05", .pos = {139, 8}},
    {.name = "PAGTO_05", .pos = {147, 8}},
    {.name = "DATA_11", .pos = {144, 8}},
    {.name = "VALOR_11", .pos = {152, 14}},
    {.name = "FILIAL", .pos = {196, 4}},
    {.name = "DOCUMENTO", .pos = {200, 10}},
    {.name = "NOSSONUMERO", .pos = {216, 10}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// Any other segment (B, ...).
inline constexpr auto kSegmentOther = Amend(febraban::kSegmentOther, febraban::kMovementWithInstruction);

// Where one group of tax codes keeps its dates and amount. The places of different codes overlap,
// so a line must be read with a single row: position 120 starts the due date for "02" but the
// amount for "04".
struct TaxPlaces {
  // The second is empty when the row serves one code, and the lookup then ignores it.
  std::string_view codes[2];
  // due and paid may be the same position: "01" and "11" carry one date, which the hook stores as
  // both.
  Pos due, paid, amount;
};
// Taking positions by name from kSegmentN keeps them in one place, so moving a field there moves
// it for the reader too. N("VALOR_04"), for example, gives position 120 and length 14. As
// kTaxPlaces is constexpr, the look-ups are done at compile time.
constexpr Pos N(std::string_view name) { return layouts::PosOf(kSegmentN, name); }
// The last row serves every code not listed.
inline constexpr TaxPlaces kTaxPlaces[] = {
    {{"01", ""}, N("DATA_01"), N("DATA_01"), N("VALOR_01")},
    {{"02", "03"}, N("VENC_02"), N("PAGTO_02"), N("VALOR_02")},
    {{"04", ""}, N("VENC_04"), N("PAGTO_04"), N("VALOR_04")},
    {{"05", ""}, N("VENC_05"), N("PAGTO_05"), N("VALOR_05")},
    {{"11", ""}, N("DATA_11"), N("DATA_11"), N("VALOR_11")},
    {{"", ""}, N("DATA_01"), N("DATA_01"), N("VALOR_02")},
};

}  // namespace Cli_pag00205::layout
