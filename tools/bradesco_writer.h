#pragma once
// Writes Bradesco Pag-For return records, for fixtures, samples and benchmarks.
#include <string>

#include "tools/fixed_line.h"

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

inline std::string BradescoHeader(const std::string& fileDate, char processing) {
  return FixedLine(500).Put(1, "0").Put(79, fileDate).Put(106, std::string(1, processing)).Num(495, 6, 1);
}

inline std::string BradescoDetail(const BradescoPayment& p, long long sequence) {
  FixedLine l(500);
  l.Put(1, "1").Put(120, p.branch).Put(124, p.document).Put(142, p.nossoNumero).Put(166, p.dueDate);
  l.Num(205, 15, p.paidCents).Num(220, 15, p.discountCents).Num(235, 15, p.surchargeCents);
  l.Put(266, p.payDate).Put(279, p.occurrences).Put(289, std::string(1, p.movement));
  l.Put(416, p.branch).Put(420, p.document).Num(495, 6, sequence);
  return l;
}

inline std::string BradescoTrailer(long long sequence) { return FixedLine(500).Put(1, "9").Num(495, 6, sequence); }

}  // namespace tools
