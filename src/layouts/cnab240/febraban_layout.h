#pragma once
// FEBRABAN's CNAB 240 payment segments as data: each field where the standard puts it, as
// the readers read it. A bank's segment is one of these amended with its differences
// (amended_layout.h) in the bank's layout header.
#include "layouts/cnab240/amended_layout.h"
#include "layouts/cnab240/cnab240_layout.h"

namespace layouts::cnab240::febraban {

using namespace layouts::cnab240::amend;

// Credit to an account, or a payment the bank makes on the company's order.
inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "FILIAL", .pos = {74, 4}},  // the company's number of the payment, 74-93
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// A bill paid by its bar code.
inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {130, 15}, .put = Put::Surcharge},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {183, 4}},  // the company's number of the payment, 183-202
    {.name = "DOCUMENTO", .pos = {187, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// A tax or utility paid by its bar code.
inline constexpr FieldRule kSegmentO[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {100, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {108, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {123, 4}},
    {.name = "DOCUMENTO", .pos = {127, 10}},
    {.name = "NUMERO_BANCO", .pos = {143, 20}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// A tax paid without a bar code; what follows the amount depends on the tax.
inline constexpr FieldRule kSegmentN[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "FILIAL", .pos = {18, 4}},
    {.name = "DOCUMENTO", .pos = {22, 10}},
    {.name = "PAGAMENTO", .pos = {88, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {96, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// The tax segment with the tax code and, by code, where its fine, interest and due date lie
// (a FineTable names which); the fields a bank adds or moves stay in its own table.
inline constexpr auto kSegmentNWithFines = Amend(kSegmentN,
    FieldRule{.name = "TRIBUTO", .pos = {133, 2}},
    FieldRule{.name = "VENC_22", .pos = {135, 8}},
    FieldRule{.name = "MULTA_17", .pos = {171, 15}},
    FieldRule{.name = "MULTA_16", .pos = {175, 15}},
    FieldRule{.name = "MULTA_18", .pos = {180, 15}},
    FieldRule{.name = "JUROS_16", .pos = {190, 15}},
    FieldRule{.name = "JUROS_18", .pos = {195, 15}},
    FieldRule{.name = "MULTA_22", .pos = {202, 14}},
    FieldRule{.name = "VENC_16", .pos = {205, 8}},
    FieldRule{.name = "JUROS_22", .pos = {216, 14}});

// Discounts and accruals of the payment of a segment A or J.
inline constexpr FieldRule kSegmentB[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "DESCONTO1", .pos = {151, 15}, .put = Put::Discount},
    {.name = "DESCONTO2", .pos = {166, 15}, .put = Put::Discount},
    {.name = "ACRESCIMO1", .pos = {181, 15}, .put = Put::Surcharge},
    {.name = "ACRESCIMO2", .pos = {196, 15}, .put = Put::Surcharge},
};

// Any other segment: only what every detail carries.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// The bank's number of the payment, where the bank puts it, read as NOSSONUMERO.
constexpr FieldRule NossoNumero(Pos pos) {
  return {.name = "NOSSONUMERO", .pos = pos, .put = Put::Text, .column = "NOSSONUMERO"};
}

// Banks that read the instruction code (16-17) with the movement.
inline constexpr Moved kMovementWithInstruction = At("MOVIMENTO", {15, 3});

// Banks that read segment A's paid amount from the effective one (163-177), with the amount
// the company sent beside it: the batch trailer sums that one.
inline constexpr Moved kPaidAsEffected = At("VRPAGO", {163, 15});
inline constexpr FieldRule kAmountSent{.name = "VALOR_INFORMADO", .pos = {120, 15}};

}  // namespace layouts::cnab240::febraban

// The words a bank's layout header writes its segments with: `using namespace` this.
namespace layouts::cnab240::segment_tables {
using layouts::FieldRule;
using layouts::Pos;
using layouts::Put;
using namespace layouts::cnab240::amend;
namespace febraban = layouts::cnab240::febraban;
}  // namespace layouts::cnab240::segment_tables
