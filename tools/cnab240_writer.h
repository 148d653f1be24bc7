#pragma once
// Writes CNAB 240 payment returns: the records every bank shares written once, a payment's
// segment on the table of the bank's reader (each field the table has, in its own pattern).
#include <span>
#include <string>
#include <vector>

#include "layouts/cnab240/cnab240_layout.h"
#include "tools/record_writer.h"
#include "tools/return_payment.h"

namespace tools {

namespace c240 = layouts::cnab240::layout;

struct Cnab240Batch {
  std::string bank;         // CNAB code, positions 1-3 of every record
  std::string agency;       // digits
  std::string account;      // digits, without check digit
  bool sixDigitAgency = false;  // the reader takes 53-58 as the agency
  std::string_view segment = "J";
  layouts::RecordLayout layout;  // the reader's table of that segment
  std::string occurrences;  // of each payment: the code its reader reads as paid
};

// Bank and batch number where every record of the file has them.
inline std::string Stamped(std::string text, std::string_view bank, int batch) {
  return RecordWriter(c240::kFileTrailer, std::move(text)).Set("BANCO", bank).Num("LOTE", batch);
}

inline std::string Cnab240FileHeader(std::string_view bank, const std::string& inscription, plat::TDateTime date) {
  RecordWriter w(c240::kFileHeader, c240::kWidth);
  w.Set("TIPO", "0").Set("TPINSCRICAO", inscription.size() == 11 ? "1" : "2").Num("INSCRICAO", std::stoll(inscription));
  w.Set("TPARQUIVO", "2").Set("DTARQUIVO", DateText(date, "ddmmyyyy"));
  return Stamped(w, bank, 0);
}

inline std::string Cnab240BatchHeader(const Cnab240Batch& b, int batch) {
  RecordWriter w(c240::kBatchHeader, c240::kWidth);
  w.Set("TIPO", "1").Set("SERVICO", "20");  // payments to suppliers
  w.Num(b.sixDigitAgency ? "AGENCIA6" : "AGENCIA", std::stoll(b.agency)).Num("CONTA", std::stoll(b.account));
  return Stamped(w, b.bank, batch);
}

// Fields the segment's table lacks are not written: what its reader does not read.
inline std::string Cnab240Detail(const Cnab240Batch& b, int batch, const ReturnPayment& p) {
  RecordWriter w(b.layout, c240::kWidth);
  // The bank's number first: on some tables it spans the keys, which overwrite it.
  for (std::string_view number : {"NUMERO_BANCO", "NOSSONUMERO"})
    if (w.Has(number)) w.Num(number, std::stoll(p.nossoNumero));
  w.Set("TIPO", "3").Set("SEGMENTO", b.segment).Num("MOVIMENTO", 0);
  if (w.Has("INSTRUCAO")) w.Num("INSTRUCAO", 0);
  if (w.Has("FILIAL")) w.Set("FILIAL", p.branch).Set("DOCUMENTO", p.document);
  if (w.Has("CODBARRAS")) w.Set("CODBARRAS", p.barCode);
  if (w.Has("REFEMPRESA")) w.Set("REFEMPRESA", p.companyReference.substr(0, 6));
  if (w.Has("VRDOCUMENTO")) w.Num("VRDOCUMENTO", p.documentCents);
  if (w.Has("VENCIMENTO")) w.Set("VENCIMENTO", DateText(p.dueDate, w.FormatOf("VENCIMENTO")));
  w.Set("PAGAMENTO", DateText(p.payDate, w.FormatOf("PAGAMENTO"))).Num("VRPAGO", p.paidCents);
  if (w.Has("VALOR_INFORMADO")) w.Num("VALOR_INFORMADO", p.paidCents);
  if (w.Has("VRDESCONTO")) w.Num("VRDESCONTO", p.discountCents);
  if (w.Has("VRACRESCIMO")) w.Num("VRACRESCIMO", p.surchargeCents);
  w.Set("OCORRENCIAS", b.occurrences);
  return Stamped(w, b.bank, batch);
}

// Trailers with the totals of what they close: the records counted with header and trailer.
inline std::string Cnab240BatchTrailer(long long records, long long cents) {
  return RecordWriter(c240::kBatchTrailer, c240::kWidth).Set("TIPO", "5").Num("QTDREGISTROS", records).Num("VALORTOTAL", cents);
}
inline std::string Cnab240FileTrailer(long long batches, long long records) {
  return RecordWriter(c240::kFileTrailer, c240::kWidth).Set("TIPO", "9").Num("QTDLOTES", batches).Num("QTDREGISTROS", records);
}

// A return of one batch: the lines, without their ends.
inline std::vector<std::string> Cnab240Return(const Cnab240Batch& b, const std::string& inscription,
                                              plat::TDateTime fileDate, std::span<const ReturnPayment> payments) {
  std::vector<std::string> lines{Cnab240FileHeader(b.bank, inscription, fileDate), Cnab240BatchHeader(b, 1)};
  long long cents = 0;
  for (const ReturnPayment& p : payments) {
    lines.push_back(Cnab240Detail(b, 1, p));
    cents += p.paidCents;
  }
  const auto count = static_cast<long long>(payments.size());
  lines.push_back(Stamped(Cnab240BatchTrailer(count + 2, cents), b.bank, 1));
  lines.push_back(Stamped(Cnab240FileTrailer(1, count + 4), b.bank, 9999));
  return lines;
}

}  // namespace tools
