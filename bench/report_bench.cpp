// The report of a 100,000-payment return: a usual one (one payment in a hundred rejected)
// and the worst case (nine in ten rejected), each rejection with two occurrences. The data
// from the review's sets, the picture's counts, the PDF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "layouts/core/working_set.h"
#include "report/report_pdf.h"
#include "report/return_report.h"

namespace {

constexpr int kPayments = 100000;

struct Review {
  plat::RecordSet retorno{"cdsRetorno"}, erro{"cdsErro"};
  // rejectedInTen: how many of every ten payments the bank rejected (0: one in a hundred).
  explicit Review(int rejectedInTen) {
    Cli_pag00202::DefineRetornoFields(retorno);
    Cli_pag00202::DefineErroFields(erro);
    retorno.CreateDataSet();
    erro.CreateDataSet();
    retorno.DisableControls();
    erro.DisableControls();
    for (int i = 1; i <= kPayments; ++i) {
      const std::string line = Cli_pag00202::LineKey(i + 1);
      retorno.Append();
      retorno.FieldByName("CDLINHA").SetAsString(line);
      retorno.FieldByName("BOLETO").SetAsString("BOLETO");
      const bool rejected = rejectedInTen == 0 ? i % 100 == 0 : i % 10 < rejectedInTen;
      retorno.FieldByName("IDSITUCNABP").SetAsString(rejected ? "01" : "90");
      retorno.FieldByName("SITUACAO").SetAsString("S");
      retorno.FieldByName("NRLANBOLPAG").SetAsString(std::to_string(1000000 + i));
      retorno.FieldByName("NOSSONUMERO").SetAsString(std::to_string(500000 + i));
      retorno.FieldByName("NMRAZSOCFORN").SetAsString("Fornecedor de Materiais " + std::to_string(i % 997));
      retorno.FieldByName("DTVENCIMENTO").SetAsDateTime(46000 + i % 30);
      retorno.FieldByName("VRFINALBPAG").SetAsFloat(100 + (i * 37) % 90000 / 100.0);
      retorno.Post();
      if (!rejected) continue;
      for (const char* text : {"AB - Data limite para desconto, sem valor correspondente", "Conta corrente inválida"}) {
        erro.Append();
        erro.FieldByName("CDLINHA").SetAsString(line);
        erro.FieldByName("DESCRICAO").SetAsString(text);
        erro.FieldByName("CDGERAL").SetAsString("N");
        erro.Post();
      }
    }
    retorno.EnableControls();
    erro.EnableControls();
    retorno.SetFilter(Cli_pag00202::kFiltroBoletos);
    retorno.SetFiltered(true);
  }
};

Review& TheReview(int rejectedInTen) {
  static Review usual(0), worst(9);
  return rejectedInTen == 0 ? usual : worst;
}

const report::ReviewHeader kHeader{"01", "Comercial Exemplo Ltda", "237", "Bradesco", "/retornos/bradesco.txt", ""};

void BM_Report100k_Summary(benchmark::State& state) {
  Review& r = TheReview(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(report::SummaryOfWorkingSet(r.retorno));
}
BENCHMARK(BM_Report100k_Summary)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Report100k_FromReview(benchmark::State& state) {
  Review& r = TheReview(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(report::FromReview(kHeader, r.retorno, r.erro));
}
BENCHMARK(BM_Report100k_FromReview)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

// The whole of `report` after the read: the data and the PDF file.
void BM_Report100k_Pdf(benchmark::State& state) {
  report::ReportGui gui;
  Review& r = TheReview(static_cast<int>(state.range(0)));
  const std::string path = (std::filesystem::temp_directory_path() / "report_bench.pdf").string();
  std::size_t pages = 0;
  for (auto _ : state) {
    const report::ReturnReport rep = report::FromReview(kHeader, r.retorno, r.erro);
    if (!report::WriteReportPdf(path, rep).empty()) state.SkipWithError("PDF not written");
    pages = rep.pendencias.size();
  }
  state.counters["rejected"] = static_cast<double>(pages);
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}
// Arg: rejected payments in every ten (0: one in a hundred).
BENCHMARK(BM_Report100k_Pdf)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
