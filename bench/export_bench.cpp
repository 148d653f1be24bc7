// Exporting a 100,000-payment return's review to CSV and XLSX, as the import dialog's
// Exportar… and `import --format csv|xlsx` write it (the situation through its text hook).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/export/export.h"

namespace {

// Times writing one 100,000-row record set to a CSV and an XLSX file. Review() fills the set on
// its first call and hands the same one to both benchmarks, so filling happens before the timed
// loop. Run() then exports it again and again to one path per extension, overwriting the last
// result, and measures and deletes the file once the loop is over.
constexpr int kRows = 100000;

plat::RecordSet& Review() {
  static plat::RecordSet s("cdsRetorno");
  // The benchmark library may enter a benchmark function several times, so a set that is already
  // open is returned as it is, not refilled.
  if (s.Active()) return s;
  s.SetFields({plat::StringField("CDLINHA", 10, "Linha"), plat::StringField("IDSITUCNABP", 2, "Situação"),
               plat::DateField("DTVENCIMENTO", "Vencimento"), plat::FloatField("VRACRESCIMO", "Acréscimo"),
               plat::FloatField("VRDESCONTO", "Desconto"), plat::DateField("DTPAGAMENTO", "Pagamento"),
               plat::FloatField("VRPAGO", "Pago"), plat::StringField("NOSSONUMERO", 20, "Nosso número"),
               plat::StringField("NRLANBOLPAG", 10, "Documento"), plat::StringField("NMRAZSOCFORN", 40, "Fornecedor"),
               plat::FloatField("VRFINALBPAG", "Líquido", true, "#,##0.00")});
  s.CreateDataSet();
  static const char* kSitu[] = {"Liquidado", "Agendado", "Rejeitado", "Não agendado"};
  s.SetGetText("IDSITUCNABP", [](const plat::Field& f) {
    const std::string v = f.AsString();
    // The stored digit picks the text: "2" gives kSitu[2], "Rejeitado". An empty value returns
    // early because v[0] would not be a digit.
    return v.empty() ? v : std::string(kSitu[(v[0] - '0') % 4]);
  });
  for (int i = 0; i < kRows; ++i) {
    s.Append();
    const std::string n = std::to_string(i + 2);
    // Row 0 gets "0000000002". The subtraction is unsigned, so n must stay within 10 characters;
    // the largest here, "100001", has six.
    s.FieldByName("CDLINHA").SetAsString(std::string(10 - n.size(), '0') + n);
    s.FieldByName("IDSITUCNABP").SetAsString(std::to_string(i % 4));
    s.FieldByName("DTVENCIMENTO").SetAsDateTime(46000 + i % 60);
    s.FieldByName("VRACRESCIMO").SetAsFloat(i % 7 ? 0 : 1.5);
    s.FieldByName("VRDESCONTO").SetAsFloat(0);
    s.FieldByName("DTPAGAMENTO").SetAsDateTime(46030);
    s.FieldByName("VRPAGO").SetAsFloat(150 + (i % 4800) * 0.37);
    s.FieldByName("NOSSONUMERO").SetAsString("NN" + n);
    s.FieldByName("NRLANBOLPAG").SetAsString(std::string(10 - n.size(), '0') + n);
    // Even rows carry a semicolon and double quotes, so the text export meets characters that
    // clash with separators and quoting.
    s.FieldByName("NMRAZSOCFORN").SetAsString(i % 2 ? "Papelaria Central Ltda" : "Transportes Rápidos; Filial \"Sul\"");
    s.FieldByName("VRFINALBPAG").SetAsFloat(150 + (i % 4800) * 0.37);
    s.Post();
  }
  return s;
}

std::string Target(const char* ext) {
  return (std::filesystem::temp_directory_path() / ("export-bench-" + std::to_string(getpid()) + ext)).string();
}

void Run(benchmark::State& state, plat::ExportFormat format, const char* ext) {
  plat::RecordSet& set = Review();
  const std::string file = Target(ext);
  for (auto _ : state) plat::ExportSheets(file, format, {{"Boletos", &set, {}}});
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
  // The size has to be read before the file is removed below.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  if (!std::getenv("CNAB_KEEP_EXPORT")) std::filesystem::remove(file);
}

void ExportCsv100k(benchmark::State& state) { Run(state, plat::ExportFormat::Csv, ".csv"); }
void ExportXlsx100k(benchmark::State& state) { Run(state, plat::ExportFormat::Xlsx, ".xlsx"); }

BENCHMARK(ExportCsv100k)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportXlsx100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
