#pragma once
// Writes Bradesco Pag-For return records, for fixtures, samples and benchmarks.
#include <optional>
#include <string>

#include "layouts/fixed/bradesco_layout.h"
#include "tools/record_writer.h"

namespace tools {

struct BradescoPayment {
  std::string branch = "0001";
  std::string document;       // 10 characters, the payable's number
  std::string nossoNumero;    // 9 digits
  std::string dueDate = "20241220", payDate = "20241225";  // yyyymmdd
  long long paidCents = 0, discountCents = 0, surchargeCents = 0;
  std::string occurrences = "BD";  // up to five 2-character codes
  char movement = '0';
};

namespace bradesco = Cli_pag00204::layout;

inline std::string BradescoHeader(const std::string& fileDate, char processing) {
  return RecordWriter(bradesco::kHeader, bradesco::kWidth)
      .Set("TIPO", "0")
      .Set("DTARQUIVO", fileDate)
      .Set("TPPROCESSA", std::string(1, processing))
      .Num("SEQUENCIAL", 1);
}

inline std::string BradescoDetail(const BradescoPayment& p, long long sequence) {
  return RecordWriter(bradesco::kDetail, bradesco::kWidth)
      .Set("TIPO", "1")
      .Set("FILIAL_ALT", p.branch)
      .Set("DOCUMENTO_ALT", p.document)
      .Set("NOSSONUMERO", p.nossoNumero)
      .Set("VENCIMENTO", p.dueDate)
      .Num("VRPAGO", p.paidCents)
      .Num("VRDESCONTO", p.discountCents)
      .Num("VRACRESCIMO", p.surchargeCents)
      .Set("DTPAGAMENTO", p.payDate)
      .Set("OCORRENCIAS", p.occurrences)
      .Set("MOVIMENTO", std::string(1, p.movement))
      .Set("FILIAL", p.branch)
      .Set("DOCUMENTO", p.document)
      .Num("SEQUENCIAL", sequence % 1000000);  // six digits: a longer file wraps, as the bank's own counters do
}

// The trailer is the file's last record: its sequence number is the file's record count.
// Without the sum paid, the totals are left blank, as a file that does not state them.
inline std::string BradescoTrailer(long long sequence, std::optional<long long> paidCents = std::nullopt) {
  RecordWriter w(bradesco::kTrailer, bradesco::kWidth);
  w.Set("TIPO", "9").Num("SEQUENCIAL", sequence % 1000000);
  if (paidCents) w.Num("QTDREGISTROS", sequence % 1000000).Num("VALORTOTAL", *paidCents);
  return w;
}

}  // namespace tools
