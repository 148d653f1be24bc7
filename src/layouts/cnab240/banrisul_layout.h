#pragma once
// Banrisul CNAB 240 payment return: the segments as data. A segment J carries no keys of
// the payable: they come from the server by its bar code. No segment sets NOSSONUMERO.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00218::layout {

using layouts::FieldRule;
using layouts::Put;

inline constexpr FieldRule kBatchHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "AGENCIA", .pos = {54, 4}},
    {.name = "CONTA", .pos = {62, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "FILIAL", .pos = {74, 4}},
    {.name = "DOCUMENTO", .pos = {78, 10}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// The payment date stands for the due date too.
inline constexpr FieldRule kSegmentD[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {66, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {66, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {74, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {110, 4}},
    {.name = "DOCUMENTO", .pos = {114, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "CODBARRAS", .pos = {18, 44}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentN[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "FILIAL", .pos = {18, 4}},
    {.name = "DOCUMENTO", .pos = {22, 10}},
    {.name = "VENCIMENTO", .pos = {88, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "PAGAMENTO", .pos = {88, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {96, 15}, .put = Put::Paid},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// C and the letters not named: nothing of theirs is read but what the frame reads.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00218::layout
