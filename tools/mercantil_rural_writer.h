#pragma once
// Writes Banco Mercantil and Banco Rural payment returns (400 positions): the debited
// account in the header, details paid with occurrence "03".
#include <span>
#include <string>
#include <vector>

#include "layouts/fixed/mercantil_rural_layout.h"
#include "tools/record_writer.h"
#include "tools/return_payment.h"

namespace tools {

namespace mercantil_rural = layouts::fixed::mercantil_rural;

// One date at 111 is both the due and the payment date: the payment's is written.
inline std::vector<std::string> MercantilRuralReturn(std::string_view bank, const std::string& agency,
                                                     const std::string& account,
                                                     std::span<const ReturnPayment> payments) {
  namespace l = mercantil_rural;
  std::vector<std::string> lines{RecordWriter(l::kHeader, l::kWidth)
                                     .Set("TIPO", "0")
                                     .Set("TPARQUIVO", "1")
                                     .Num("AGENCIA", std::stoll(agency))
                                     .Num("CONTA", std::stoll(account))
                                     .Set("CDBANCO", bank)};
  for (const ReturnPayment& p : payments) {
    RecordWriter w(l::kDetail, l::kWidth);
    w.Set("TIPO", "1").Set("FILIAL", p.branch).Set("DOCUMENTO", p.document);
    w.Set("DATA", DateText(p.payDate, w.FormatOf("DATA"))).Num("VRPAGO", p.paidCents).Set("OCORRENCIA", "03");
    lines.push_back(w);
  }
  lines.push_back(RecordWriter(l::kTrailer, l::kWidth).Set("TIPO", "9"));
  return lines;
}

}  // namespace tools
