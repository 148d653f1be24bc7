// Record set: filling a million-row working set, filters over it, files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/recordset/recordset.h"

namespace {

using plat::FieldDef;
using plat::FieldKind;
using plat::RecordSet;

// Measures a record set under the import dialog's loads: appending rows, filtering, walking
// batches, refiltering an error set, and saving and loading a file. WorkingSetFields() gives the
// structure and TypicalRow writes one row through handles looked up once; FillWorkingSet() joins
// the two for the benchmarks that need a full set. The order is the same throughout: SetFields,
// CreateDataSet, then the handles, then Append, writes and Post for each row. Benchmarks that fill
// before their loop leave the filling out of the figures, while those that fill inside it time it,
// along with the destruction of the set.
FieldDef Def(const char* name, FieldKind kind, int size = 0, bool fixed = false) {
  FieldDef d;
  d.name = name;
  d.kind = kind;
  d.size = size;
  d.fixed = fixed;
  return d;
}

// The return working set of the import dialog.
std::vector<FieldDef> WorkingSetFields() {
  const auto S = FieldKind::String, D = FieldKind::DateTime, F = FieldKind::Float;
  return {Def("CDLINHA", S, 10, true), Def("DTPAGAMENTO", D),   Def("DTVENCIMENTO", D),   Def("VRNOMINAL", F),
          Def("VRPAGO", F),            Def("VRACRESCIMO", F),   Def("VRDESCONTO", F),     Def("VRFINALBPAG", F),
          Def("CDFILIAL", S, 4),       Def("NRLANBOLPAG", S, 10), Def("CDTPBAIXAPAG", S, 2), Def("NOSSONUMERO", S, 20),
          Def("IDSITUCNABP", S, 2),    Def("OCORRENCIA", S, 100), Def("TPREGISTRO", S, 1),  Def("IDMOVIMENTO", S, 1),
          Def("IDHEADERLOTE", S, 4),   Def("PSOCORR", S, 2),    Def("BOLETO", S, 10),      Def("SITUACAO", S, 2),
          Def("CDREDUCONT", S, 3),     Def("CDCONTA", S, 20),   Def("CDAGENCIA", S, 10),   Def("CDFORNECED", S, 21),
          Def("NMRAZSOCFORN", S, 40),  Def("IDTPBOLPAG", S, 1, true), Def("STERRO", S, 20)};
}

// Zero-padded decimal, without printf so that the caller's formatting stays out of the figures.
std::string Digits(long long v, int width) {
  // Starting from all zeros gives the padding for free, and v = 0 comes out as zeros alone.
  std::string out(static_cast<std::size_t>(width), '0');
  // Digits are written from the right until the value or the width runs out: Digits(42, 5) gives
  // "00042", while Digits(12345, 3) keeps only the low digits, "345". A negative value leaves the
  // zeros untouched.
  for (int i = width - 1; i >= 0 && v > 0; --i, v /= 10) out[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
  return out;
}

// Field handles of a typical row, resolved once as hot loops do.
struct TypicalRow {
  // The handles belong to the set given here, which needs its fields defined first. Write()
  // neither appends nor posts, so the caller puts it between Append and Post.
  explicit TypicalRow(RecordSet& s)
      : linha(s.FieldByName("CDLINHA")),
        dtPag(s.FieldByName("DTPAGAMENTO")),
        dtVenc(s.FieldByName("DTVENCIMENTO")),
        vrPago(s.FieldByName("VRPAGO")),
        vrAcres(s.FieldByName("VRACRESCIMO")),
        vrDesc(s.FieldByName("VRDESCONTO")),
        filial(s.FieldByName("CDFILIAL")),
        nrLan(s.FieldByName("NRLANBOLPAG")),
        nosso(s.FieldByName("NOSSONUMERO")),
        situ(s.FieldByName("IDSITUCNABP")),
        ocorr(s.FieldByName("OCORRENCIA")),
        mov(s.FieldByName("IDMOVIMENTO")),
        lote(s.FieldByName("IDHEADERLOTE")),
        psOcorr(s.FieldByName("PSOCORR")),
        boleto(s.FieldByName("BOLETO")),
        conta(s.FieldByName("CDCONTA")),
        agencia(s.FieldByName("CDAGENCIA")) {}

  // `batch` goes to IDHEADERLOTE; every other row has no BOLETO.
  void Write(long long i, long long batch) {
    linha.SetAsString(Digits(i + 1, 10));
    dtPag.SetAsDateTime(45000 + static_cast<double>(i % 30));
    dtVenc.SetAsDateTime(44990 + static_cast<double>(i % 30));
    // Paid values run from 100.00 to 109.99 and repeat after 1,000 rows.
    vrPago.SetAsFloat(100.0 + static_cast<double>(i % 1000) / 100);
    vrAcres.SetAsFloat(0);
    vrDesc.SetAsFloat(0);
    filial.SetAsString("0001");
    nrLan.SetAsString(Digits(123456 + i, 10));
    nosso.SetAsString(Digits(100000000000LL + i, 12));
    situ.SetAsString("90");
    ocorr.SetAsString("00");
    mov.SetAsString("0");
    lote.SetAsString(std::to_string(batch));
    psOcorr.SetAsString("2");
    // Odd rows leave BOLETO null, so the NOT NULL filter of BM_FilterNotNullScan has half of the
    // rows to keep and half to hide.
    if (i % 2 == 0) boleto.SetAsString("BOLETO");
    conta.SetAsString("000001234567");
    agencia.SetAsString("01234");
  }

  plat::Field linha, dtPag, dtVenc, vrPago, vrAcres, vrDesc, filial, nrLan, nosso, situ, ocorr, mov, lote, psOcorr,
      boleto, conta, agencia;
};

void FillWorkingSet(RecordSet& s, long long rows, long long rowsPerBatch) {
  s.SetFields(WorkingSetFields());
  s.CreateDataSet();
  TypicalRow row(s);
  for (long long i = 0; i < rows; ++i) {
    s.Append();
    // Integer division numbers the batches from 1: with 100 rows a batch, rows 0 to 99 go to batch
    // 1 and row 100 opens batch 2.
    row.Write(i, i / rowsPerBatch + 1);
    s.Post();
  }
}

// (1) Append, 17 typical fields, Post: time and bytes a row.
void BM_AppendPost(benchmark::State& state) {
  const long long rows = state.range(0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    RecordSet s;
    FillWorkingSet(s, rows, 100);
    // Read while the set is still alive; the value left after the loop is that of the last
    // iteration, which is enough because each one builds the same rows.
    bytes = s.MemoryUsage();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes_per_row"] = static_cast<double>(bytes) / static_cast<double>(rows);
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AppendPost)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A reader's row: the writes of BM_AppendPost and the reads readers make of the row they
// are building (is the situation set, the occurrence and the movement as text, the paid value).
void BM_ReaderRow(benchmark::State& state) {
  const long long rows = state.range(0);
  long long seen = 0;
  for (auto _ : state) {
    RecordSet s;
    s.SetFields(WorkingSetFields());
    s.CreateDataSet();
    TypicalRow row(s);
    plat::Field situacao = s.FieldByName("SITUACAO");
    for (long long i = 0; i < rows; ++i) {
      s.Append();
      row.Write(i, i / 100 + 1);
      // Write() never touches SITUACAO, so the first test holds for each row and BOLETO decides:
      // even rows count one here, odd rows none.
      if (situacao.IsNull() && !row.boleto.IsNull()) ++seen;
      // These reads come before Post, so they are served from the row still being built. "00" and
      // "0" add 3 to seen.
      seen += static_cast<long long>(row.ocorr.AsString().size() + row.mov.AsString().size());
      if (row.vrPago.AsFloat() > 0) ++seen;
      s.Post();
    }
  }
  benchmark::DoNotOptimize(seen);
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReaderRow)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same through FieldByName on every write, as ported code often does.
void BM_AppendPostByName(benchmark::State& state) {
  // The values are constants apart from CDLINHA, and BOLETO is written on all rows, so the gap to
  // BM_AppendPost is not the name lookup alone: there is also less formatting here and one more
  // write on odd rows.
  const long long rows = state.range(0);
  for (auto _ : state) {
    RecordSet s;
    s.SetFields(WorkingSetFields());
    s.CreateDataSet();
    for (long long i = 0; i < rows; ++i) {
      s.Append();
      s.FieldByName("CDLINHA").SetAsString(Digits(i + 1, 10));
      s.FieldByName("DTPAGAMENTO").SetAsDateTime(45000);
      s.FieldByName("DTVENCIMENTO").SetAsDateTime(44990);
      s.FieldByName("VRPAGO").SetAsFloat(123.45);
      s.FieldByName("VRACRESCIMO").SetAsFloat(0);
      s.FieldByName("VRDESCONTO").SetAsFloat(0);
      s.FieldByName("CDFILIAL").SetAsString("0001");
      s.FieldByName("NRLANBOLPAG").SetAsString("0000123456");
      s.FieldByName("NOSSONUMERO").SetAsString("100000000000");
      s.FieldByName("IDSITUCNABP").SetAsString("90");
      s.FieldByName("OCORRENCIA").SetAsString("00");
      s.FieldByName("IDMOVIMENTO").SetAsString("0");
      s.FieldByName("IDHEADERLOTE").SetAsString("1");
      s.FieldByName("PSOCORR").SetAsString("2");
      s.FieldByName("BOLETO").SetAsString("BOLETO");
      s.FieldByName("CDCONTA").SetAsString("000001234567");
      s.FieldByName("CDAGENCIA").SetAsString("01234");
      s.Post();
    }
    benchmark::DoNotOptimize(s.TotalRowCount());
  }
}
BENCHMARK(BM_AppendPostByName)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// (2) A scanning filter set and cleared over the whole set.
void BM_FilterNotNullScan(benchmark::State& state) {
  RecordSet s;
  // Filled once, outside the loop, so only setting the filter, counting and clearing it are timed.
  FillWorkingSet(s, state.range(0), 100);
  for (auto _ : state) {
    s.SetFilter("NOT BOLETO IS NULL");
    s.SetFiltered(true);
    benchmark::DoNotOptimize(s.RecordCount());
    s.SetFiltered(false);
  }
  // The rate counts the rows in the set, not the ones that pass the filter.
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilterNotNullScan)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// (3) Batches of 100 rows: filter on the batch, walk it editing each row, unfilter.
// Time per row should not grow with the number of batches.
void BM_BatchFilterWalk(benchmark::State& state) {
  const long long batches = state.range(0);
  RecordSet s;
  // Batch b holds rows (b - 1) * 100 to b * 100 - 1, so the rows of a batch lie together.
  FillWorkingSet(s, batches * 100, 100);
  plat::Field situ = s.FieldByName("IDSITUCNABP");
  long long edited = 0;
  for (auto _ : state) {
    for (long long b = 1; b <= batches; ++b) {
      s.SetFilter("IDHEADERLOTE = '" + std::to_string(b) + "'");
      s.SetFiltered(true);
      s.First();
      while (!s.Eof()) {
        s.Edit();
        // The edited field is not the one filtered on, so a posted row still matches and Next()
        // goes on from it. Writing IDHEADERLOTE here would change which rows the walk sees.
        situ.SetAsString(b % 2 ? "20" : "01");
        s.Post();
        ++edited;
        s.Next();
      }
      s.SetFiltered(false);
    }
  }
  // Guards the figure below, which divides by the edits made: 1,000 batches must give 100,000
  // edits an iteration, and a filter that let through too few or too many rows would show up here.
  if (edited != batches * 100 * static_cast<long long>(state.iterations())) state.SkipWithError("walked the wrong rows");
  // kInvert turns rows per second into seconds per row: 2,000,000 rows a second becomes 0.0000005
  // s, that is 500 ns.
  state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(edited),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatchFilterWalk)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// (4) The import dialog: every working-set row re-filters the error set on its line;
// every tenth row has an error.
void BM_ErrorSetRefilter(benchmark::State& state) {
  const long long rows = state.range(0);
  for (auto _ : state) {
    RecordSet work, errors;
    work.SetFields(WorkingSetFields());
    work.CreateDataSet();
    TypicalRow row(work);
    errors.SetFields({Def("CDLINHA", FieldKind::String, 10), Def("DESCRICAO", FieldKind::String, 200),
                      Def("CDGERAL", FieldKind::String, 1)});
    errors.CreateDataSet();
    plat::Field eLinha = errors.FieldByName("CDLINHA"), eDesc = errors.FieldByName("DESCRICAO"),
                eGeral = errors.FieldByName("CDGERAL");
    for (long long i = 0; i < rows; ++i) {
      work.Append();
      row.Write(i, i / 100 + 1);
      work.Post();
      // The same key that Write() put in CDLINHA of the working row, so the filter below ties the
      // two sets together by line.
      std::string line = Digits(i + 1, 10);
      if (i % 10 == 0) {
        // From the second row on, the filter of the previous row is still active while an error is
        // appended; the new row's own filter is set only after the Post.
        errors.Append();
        eLinha.SetAsString(line);
        eDesc.SetAsString("Nosso número não encontrado");
        eGeral.SetAsString(i % 1000 == 0 ? "S" : "N");
        errors.Post();
      }
      // General errors show on any line, the others only on their own. After row 1234 the set
      // shows two errors, the general ones of rows 0 and 1000, since row 1234 has none itself.
      errors.SetFilter("CDGERAL = 'S'OR CDLINHA = '" + line + "'");
      errors.SetFiltered(true);
    }
    benchmark::DoNotOptimize(errors.RecordCount());
  }
  state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ErrorSetRefilter)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Saving and loading a million-row file.
void BM_SaveLoadFile(benchmark::State& state) {
  RecordSet s;
  FillWorkingSet(s, state.range(0), 100);
  std::string path = (std::filesystem::temp_directory_path() / ("rs-bench-" + std::to_string(::getpid()) + ".dat")).string();
  // No fields are defined for this set, so its structure has to come from the file. It lives
  // outside the loop so that its memory can be measured afterwards.
  RecordSet back;
  for (auto _ : state) {
    s.SaveToFile(path);
    back.LoadFromFile(path);
  }
  state.counters["file_bytes_per_row"] =
      static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(state.range(0));
  state.counters["loaded_bytes_per_row"] =
      static_cast<double>(back.MemoryUsage()) / static_cast<double>(state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveLoadFile)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
