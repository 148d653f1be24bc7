// `read --format json` without the reading: the rows of a 100,000-payment CNAB 240 return,
// shaped as the reader leaves them (dates and statuses repeating, a few columns unique to
// each row, many null), written as JSON to a stream that only counts.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "cli/output.h"

namespace {

// Times turning 100,000 rows of a record set into JSON, with no disk or terminal in the figure.
// Rows() builds the set once and keeps it; BM_RowsJson writes it through a stream whose buffer
// counts the bytes and drops them, which also yields the size of a row.
constexpr int kRows = 100000;

// No put area is set up, so blocks arrive at xsputn and single characters at overflow. Both report
// success; a short count or an end-of-file result would put the stream in a failed state, and
// later writes would be skipped.
struct CountingBuf : std::streambuf {
  std::size_t bytes = 0;
  std::streamsize xsputn(const char*, std::streamsize n) override { return bytes += static_cast<std::size_t>(n), n; }
  int overflow(int c) override { return ++bytes, c; }
};

plat::RecordSet& Rows() {
  static plat::RecordSet s("cdsRetorno");
  if (s.Active()) return s;
  s.SetFields({plat::StringField("CDLINHA", 10), plat::DateField("DTPAGAMENTO"), plat::DateField("DTVENCIMENTO"),
               plat::FloatField("VRNOMINAL"), plat::FloatField("VRPAGO"), plat::FloatField("VRACRESCIMO"),
               plat::FloatField("VRDESCONTO"), plat::FloatField("VRFINALBPAG"), plat::StringField("CDFILIAL", 4),
               plat::StringField("NRLANBOLPAG", 10), plat::StringField("CDTPBAIXAPAG", 2),
               plat::StringField("NOSSONUMERO", 20), plat::StringField("IDSITUCNABP", 2),
               plat::StringField("OCORRENCIA", 10), plat::StringField("TPREGISTRO", 1),
               plat::StringField("IDMOVIMENTO", 1), plat::StringField("IDHEADERLOTE", 1), plat::StringField("PSOCORR", 1),
               plat::StringField("BOLETO", 6), plat::StringField("SITUACAO", 20), plat::StringField("CDREDUCONT", 10),
               plat::StringField("CDCONTA", 13), plat::StringField("CDAGENCIA", 5), plat::StringField("CDFORNECED", 10),
               plat::StringField("NMRAZSOCFORN", 40), plat::StringField("IDTPBOLPAG", 1), plat::StringField("STERRO", 1)});
  s.CreateDataSet();
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i + 3);
    s.Append();
    s.FieldByName("CDLINHA").SetAsString(std::string(10 - n.size(), '0') + n);
    s.FieldByName("DTPAGAMENTO").SetAsDateTime(45651);
    // The due date changes after each 1,000 rows and takes three values: rows 0 to 999 get 45646,
    // row 1000 gets 45647 and row 3000 is back at 45646.
    s.FieldByName("DTVENCIMENTO").SetAsDateTime(45646 + i / 1000 % 3);
    s.FieldByName("VRPAGO").SetAsFloat(100 + (i % 9800) * 0.01);
    s.FieldByName("CDFILIAL").SetAsString("0001");
    s.FieldByName("NRLANBOLPAG").SetAsString(std::string(10 - n.size(), '0') + n);
    s.FieldByName("NOSSONUMERO").SetAsString(std::string(15 - n.size(), '0') + n);
    // One row in fifty has the other status, and the occurrence below changes on the same rows.
    s.FieldByName("IDSITUCNABP").SetAsString(i % 50 ? "90" : "20");
    s.FieldByName("OCORRENCIA").SetAsString(i % 50 ? "00" : "BD");
    s.FieldByName("IDMOVIMENTO").SetAsString("0");
    s.FieldByName("IDHEADERLOTE").SetAsString("1");
    s.FieldByName("PSOCORR").SetAsString("2");
    s.FieldByName("BOLETO").SetAsString("BOLETO");
    s.FieldByName("CDCONTA").SetAsString("0000000123456");
    // The last of the 15 fields written; the other 12 of the 27 stay null.
    s.FieldByName("CDAGENCIA").SetAsString("01234");
    s.Post();
  }
  return s;
}

void BM_RowsJson(benchmark::State& state) {
  plat::RecordSet& set = Rows();
  CountingBuf buf;
  std::ostream out(&buf);
  for (auto _ : state) cli::WriteRowsJson(out, set);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
  // The buffer keeps counting across iterations, hence the division by iterations as well as by
  // rows.
  state.counters["bytes/row"] = static_cast<double>(buf.bytes) / static_cast<double>(state.iterations()) / kRows;
}
BENCHMARK(BM_RowsJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
