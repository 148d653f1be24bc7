#pragma once
// Caixa Econômica Federal CNAB 240 payment return: the segments as data. A segment J
// carries no keys of the payable: they come from the server by its bar code.
#include "layouts/cnab240/cnab240_layout.h"

namespace Cli_pag00217::layout {

using layouts::FieldRule;
using layouts::Put;

inline constexpr FieldRule kBatchHeader[] = {
    {.name = "BANCO", .pos = {1, 3}},
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "AGENCIA", .pos = {54, 4}},
    {.name = "CONTA", .pos = {59, 13}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentA[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {94, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "NOSSONUMERO", .pos = {135, 9}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "FILIAL", .pos = {178, 4}},
    {.name = "DOCUMENTO", .pos = {182, 10}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

inline constexpr FieldRule kSegmentJ[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "CODBARRAS", .pos = {18, 44}},
    {.name = "VENCIMENTO", .pos = {92, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "NOSSONUMERO", .pos = {203, 9}, .put = Put::Text, .column = "NOSSONUMERO"},
    {.name = "VRDOCUMENTO", .pos = {100, 15}},
    {.name = "VRDESCONTO", .pos = {115, 15}, .put = Put::Discount},
    {.name = "VRACRESCIMO", .pos = {130, 15}, .put = Put::Surcharge},
    {.name = "PAGAMENTO", .pos = {145, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "VRPAGO", .pos = {153, 15}, .put = Put::Paid},
    {.name = "REFEMPRESA", .pos = {183, 6}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// One text of six stands for both keys; CDFILIAL keeps what its four characters hold.
inline constexpr FieldRule kSegmentK[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "VENCIMENTO", .pos = {37, 8}, .put = Put::DueDate, .column = "DTVENCIMENTO", .format = "ddmmyyyy"},
    {.name = "FILIAL", .pos = {74, 6}},
    {.name = "DOCUMENTO", .pos = {74, 6}},
    {.name = "VRPAGO", .pos = {120, 15}, .put = Put::Paid},
    {.name = "PAGAMENTO", .pos = {155, 8}, .put = Put::PayDate, .format = "ddmmyyyy"},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

// B, Z and the letters not named: nothing of theirs is read but what the frame reads.
inline constexpr FieldRule kSegmentOther[] = {
    {.name = "TIPO", .pos = {8, 1}},
    {.name = "SEGMENTO", .pos = {14, 1}},
    {.name = "MOVIMENTO", .pos = {15, 1}},
    {.name = "OCORRENCIAS", .pos = {231, 10}},
};

}  // namespace Cli_pag00217::layout
