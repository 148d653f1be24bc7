// gen-return-240: writes an Itaú CNAB 240 return of B batches of P paid A segments each
// (CR LF lines), from the reader's layout tables, for benchmarks.
//   gen-return-240 OUT.txt BATCHES PAYMENTS-PER-BATCH [inscription]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "layouts/cnab240/itau_layout.h"
#include "tools/record_writer.h"

namespace {

namespace c240 = layouts::cnab240::layout;
namespace itau = Cli_pag00205::layout;
using tools::RecordWriter;

// Pads with zeros on the left but never cuts: 42 in width 4 gives "0042", 12345 gives all five
// digits. Callers therefore reduce values that may outgrow their field. The sizes are compared
// before subtracting because an unsigned difference below zero would wrap to a huge count.
std::string Digits(long long value, int width) {
  std::string d = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) > d.size() ? width - d.size() : 0, '0') + d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "uso: gen-return-240 ARQUIVO LOTES PAGAMENTOS-POR-LOTE [inscricao]\n";
    return 2;
  }
  // Text that is not a number becomes 0, which leaves a file of just its header and trailer.
  const long long batches = std::atoll(argv[2]), perBatch = std::atoll(argv[3]);
  const std::string inscription = argc > 4 ? argv[4] : "11222333000181";
  // Binary mode keeps the CR LF pairs as written on platforms that would translate line ends.
  std::ofstream out(argv[1], std::ios::binary);
  if (!out) {
    std::cerr << "não foi possível criar " << argv[1] << "\n";
    return 1;
  }
  out << RecordWriter(c240::kFileHeader, c240::kWidth)
             .Set("BANCO", "341").Set("LOTE", "0000").Set("TIPO", "0").Set("TPINSCRICAO", "2")
             .Set("INSCRICAO", inscription).Set("TPARQUIVO", "2").Set("DTARQUIVO", "25122024").str()
      << "\r\n";
  // Runs on across batches, so document numbers do not start again in the next one.
  long long document = 0;
  for (long long b = 1; b <= batches; ++b) {
    // The remainder keeps the number at four digits: batch 10001 is written as "0001".
    const std::string lote = Digits(b % 10000, 4);
    out << RecordWriter(c240::kBatchHeader, c240::kWidth)
               .Set("BANCO", "341").Set("LOTE", lote).Set("TIPO", "1").Set("AGENCIA", "01234")
               .Set("CONTA", "000000012345").Set("DAC", "6").str()
        << "\r\n";
    long long batchCents = 0;
    for (long long p = 0; p < perBatch; ++p) {
      ++document;
      // Gives 10000 to 99999 cents: document 1 pays 10001. The same formula fills VRPAGO below,
      // and both must change together or the batch trailer's total no longer matches its details.
      batchCents += 10000 + document % 90000;
      out << RecordWriter(itau::kSegmentA, c240::kWidth)
                 .Set("TIPO", "3").Set("SEGMENTO", "A")
                 .Set("MOVIMENTO", "000").Set("FILIAL", "0001").Set("DOCUMENTO", Digits(document % 10000000000LL, 10))
                 .Set("VENCIMENTO", "20122024").Set("NOSSONUMERO", Digits(document, 15)).Set("PAGAMENTO", "25122024")
                 .Set("VRPAGO", Digits(10000 + document % 90000, 15))
                 .Set("VALOR_INFORMADO", Digits(10000 + document % 90000, 15)).Set("OCORRENCIAS", "00").str()
          << "\r\n";
    }
    out << RecordWriter(c240::kBatchTrailer, c240::kWidth)
               .Set("BANCO", "341").Set("LOTE", lote).Set("TIPO", "5")
               .Num("QTDREGISTROS", perBatch + 2).Num("VALORTOTAL", batchCents).str()
        << "\r\n";
  }
  // With 2 batches of 3 payments the record count is 2 * (3 + 2) + 2 = 12. The remainders keep
  // both counts within six digits.
  out << RecordWriter(c240::kFileTrailer, c240::kWidth)
             .Set("BANCO", "341").Set("LOTE", "9999").Set("TIPO", "9")
             .Num("QTDLOTES", batches % 1000000).Num("QTDREGISTROS", (batches * (perBatch + 2) + 2) % 1000000).str()
      << "\r\n";
  // A failed write leaves the stream in error, so testing it once here covers the earlier writes.
  return out ? 0 : 1;
}
