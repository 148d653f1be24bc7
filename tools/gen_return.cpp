// gen-return: writes a Bradesco Pag-For return file of N payments (CR LF lines).
//   gen-return OUT.txt N [processing-type]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/bradesco_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "uso: gen-return ARQUIVO QUANTIDADE [tipo-processamento]\n";
    return 2;
  }
  long long n = std::atoll(argv[2]);
  char processing = argc > 3 ? argv[3][0] : '3';
  std::ofstream out(argv[1], std::ios::binary);
  if (!out) {
    std::cerr << "não foi possível criar " << argv[1] << "\n";
    return 1;
  }
  out << tools::BradescoHeader("20241225", processing) << "\r\n";
  static const char* kCodes[] = {"BD", "BD", "BD", "AB", "BDJB", "GV"};
  long long paidCents = 0;
  // Everything derives from i, so the same arguments give the same payments on every run.
  for (long long i = 1; i <= n; ++i) {
    tools::BradescoPayment p;
    char doc[32], nn[32];
    std::snprintf(doc, sizeof doc, "%010lld", i);
    std::snprintf(nn, sizeof nn, "%09lld", 500000 + i);
    p.document = doc;
    p.nossoNumero = nn;
    // Between 10000 and 909999 cents; payment 1 gets 10037.
    p.paidCents = 10000 + (i * 37) % 900000;
    // Every 7th payment has a surcharge and every 11th a discount, so payment 77 has both. Neither
    // changes paidCents.
    p.surchargeCents = i % 7 == 0 ? 150 : 0;
    p.discountCents = i % 11 == 0 ? 275 : 0;
    // Payment 3 gets "AB", 4 "BDJB", 5 "GV"; the others get "BD".
    p.occurrences = kCodes[i % 6];
    paidCents += p.paidCents;
    out << tools::BradescoDetail(p, i + 1) << "\r\n";
  }
  // Details take i + 1 because the header is record 1. For 3 payments they are 2 to 4 and the
  // trailer is 5.
  out << tools::BradescoTrailer(n + 2, paidCents) << "\r\n";
  return out ? 0 : 1;
}
