#pragma once
// Writes Banestes payment returns (400 positions): bank slips paid, status "00".
#include <span>
#include <string>
#include <vector>

#include "layouts/fixed/banestes_layout.h"
#include "tools/record_writer.h"
#include "tools/return_payment.h"

namespace tools {

namespace banestes = Cli_pag00214::layout;

// The reader finds the agency by the account, as the company registered it (11 digits).
inline std::vector<std::string> BanestesReturn(const std::string& inscription, const std::string& account,
                                               std::span<const ReturnPayment> payments) {
  std::vector<std::string> lines{
      RecordWriter(banestes::kHeader, banestes::kWidth).Set("TIPO", "0").Set("TPARQUIVO", "2").Set("CDBANCO", "021")};
  for (const ReturnPayment& p : payments) {
    RecordWriter w(banestes::kDetail, banestes::kWidth);
    // Type "02" would compare only the last 11 characters: a company's 14 go with "01".
    w.Set("TIPO", "1").Set("TPINSCRICAO", "01").Set("NRINSCRICAO", inscription).Set("CONTA", account);
    w.Set("FILIAL", p.branch).Set("DOCUMENTO", p.document).Num("VRPAGO", p.paidCents).Set("TPPAGAMENTO", "BOL");
    w.Set("REJEICAO", "00000").Set("STATUS", "00").Num("VRDESCONTO", p.discountCents).Set("RETORNO", "00");
    w.Set("MENSAGEM", "PAGAMENTO EFETUADO").Set("DTPAGAMENTO", DateText(p.payDate, "ddmmyyyy"));
    lines.push_back(w);
  }
  lines.push_back(RecordWriter(banestes::kTrailer, banestes::kWidth).Set("TIPO", "9"));
  return lines;
}

}  // namespace tools
