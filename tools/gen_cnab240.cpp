// gen-return-240: writes a CNAB 240 payment return of B batches of P paid payments each
// (CR LF lines) on the tables of the bank's reader, for benchmarks: Itaú's A segments by
// default, or Bradesco MultiPag's J segments (bank 237, without the J-52 complement).
//   gen-return-240 [--bank 341|237] OUT.txt BATCHES PAYMENTS-PER-BATCH [inscription]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "layouts/cnab240/bradesco_multipag_layout.h"
#include "layouts/cnab240/itau_layout.h"
#include "tools/cnab240_writer.h"

namespace {

using namespace tools;

// The bank's payments, on its reader's table of that segment.
const Cnab240Batch kBanks[] = {
    {.bank = "341", .agency = "1234", .account = "12345", .segment = "A", .layout = Cli_pag00205::layout::kSegmentA,
     .occurrences = "00"},
    {.bank = "237", .agency = "1234", .account = "12345", .segment = "J", .layout = Cli_pag00221::layout::kSegmentJ,
     .occurrences = "00"},
};

const Cnab240Batch* FindBank(std::string_view code) {
  for (const Cnab240Batch& b : kBanks)
    if (b.bank == code) return &b;
  return nullptr;
}

// Pads with zeros on the left but never cuts: 42 in width 4 gives "0042", 12345 gives all five
// digits. Callers therefore reduce values that may outgrow their field. The sizes are compared
// before subtracting because an unsigned difference below zero would wrap to a huge count.
std::string Digits(long long value, int width) {
  std::string d = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) > d.size() ? width - d.size() : 0, '0') + d;
}

int Usage() {
  std::cerr << "uso: gen-return-240 [--bank 341|237] ARQUIVO LOTES PAGAMENTOS-POR-LOTE [inscricao]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view bankCode = "341";
  int arg = 1;
  if (argc > 2 && std::string_view(argv[1]) == "--bank") {
    bankCode = argv[2];
    arg = 3;
  }
  const Cnab240Batch* bank = FindBank(bankCode);
  if (!bank || argc - arg < 3) return Usage();
  const char* file = argv[arg];
  const long long batches = std::atoll(argv[arg + 1]), perBatch = std::atoll(argv[arg + 2]);
  const std::string inscription = argc - arg > 3 ? argv[arg + 3] : "11222333000181";
  std::ofstream out(file, std::ios::binary);
  if (!out) {
    std::cerr << "não foi possível criar " << file << "\n";
    return 1;
  }
  const plat::TDateTime due = *plat::TryEncodeDate(2024, 12, 20), paid = *plat::TryEncodeDate(2024, 12, 25);
  const Cnab240Batch& b = *bank;
  out << Cnab240FileHeader(b.bank, inscription, paid) << "\r\n";
  long long document = 0;
  for (long long n = 1; n <= batches; ++n) {
    const int lote = static_cast<int>(n % 10000);
    out << RecordWriter(c240::kBatchHeader, Cnab240BatchHeader(b, lote)).Set("DAC", "6").str() << "\r\n";
    long long batchCents = 0;
    for (long long i = 0; i < perBatch; ++i) {
      ++document;
      ReturnPayment p;
      p.document = Digits(document % 10000000000LL, 10);
      p.nossoNumero = std::to_string(document);
      p.dueDate = due;
      p.payDate = paid;
      p.paidCents = 10000 + document % 90000;
      batchCents += p.paidCents;
      out << Cnab240Detail(b, lote, p) << "\r\n";
    }
    out << Stamped(Cnab240BatchTrailer(perBatch + 2, batchCents), b.bank, lote) << "\r\n";
  }
  out << Stamped(Cnab240FileTrailer(batches % 1000000, (batches * (perBatch + 2) + 2) % 1000000), b.bank, 9999)
      << "\r\n";
  return out ? 0 : 1;
}
