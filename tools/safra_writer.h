/*
 * Builds a return in memory as one string per record: header, a detail per payment in the order
 * given, trailer. Each record starts as blanks, and fields are placed by name through the layout
 * tables, so an unknown name or an oversized value throws and no partial return comes out.
 */
#pragma once
// Writes Banco Safra payment returns (400 positions): settled details.
#include <span>
#include <string>
#include <vector>

#include "layouts/fixed/safra_layout.h"
#include "tools/record_writer.h"
#include "tools/return_payment.h"

namespace tools {

namespace safra = Cli_pag00209::layout;

struct SafraAccount {
  std::string inscription;  // the paying company's 14 digits
  std::string agency, account;
};

inline std::string SafraDetail(const SafraAccount& a, const ReturnPayment& p) {
  RecordWriter w(safra::kDetail, safra::kWidth);
  // Type "02" would compare only the last 11 characters: a company's 14 go with "01".
  w.Set("TIPO", "1").Set("TPINSCRICAO", "01").Set("NRINSCRICAO", a.inscription);
  // Going through a number drops the text's own leading zeros and refills to the field's length:
  // "00123" in a four-position field becomes "0123". Empty or non-numeric text makes stoll throw.
  w.Num("CONTA", std::stoll(a.account)).Num("AGENCIA", std::stoll(a.agency));
  w.Set("FILIAL", p.branch).Set("DOCUMENTO", p.document);
  w.Set("VENCIMENTO", DateText(p.dueDate, w.FormatOf("VENCIMENTO"))).Set("LIQUIDADO", "L").Set("OCORRENCIA", "00");
  // Zero is written as digits, since an unset field would stay blank.
  w.Num("VRACRESCIMO", p.surchargeCents).Num("VRDESCONTO", p.discountCents).Num("VRDESCONTO2", 0);
  w.Num("VRPAGO", p.paidCents).Set("DTPAGAMENTO", DateText(p.payDate, w.FormatOf("DTPAGAMENTO")));
  return w;
}

inline std::vector<std::string> SafraReturn(const SafraAccount& a, std::span<const ReturnPayment> payments) {
  std::vector<std::string> lines{RecordWriter(safra::kHeader, safra::kWidth).Set("TIPO", "0").Set("TPARQUIVO", "2").Set("CDBANCO", "422")};
  for (const ReturnPayment& p : payments) lines.push_back(SafraDetail(a, p));
  // The conversion to string is copied into the vector before the temporary writer dies.
  lines.push_back(RecordWriter(safra::kTrailer, safra::kWidth).Set("TIPO", "9"));
  return lines;
}

}  // namespace tools
