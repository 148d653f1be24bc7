// The grid model over a million rows: what a view asks while the operator scrolls (a
// screenful of cells: text, alignment, colours), read on demand from the record set.
#include <benchmark/benchmark.h>

#include <QBrush>
#include <QGuiApplication>
#include <memory>
#include <random>

#include "platform/controls/data_source.h"
#include "platform/controls/form.h"
#include "platform/controls/grid.h"
#include "platform/recordset/recordset.h"
#include "ui/grid_model.h"

namespace {

using namespace plat;

constexpr int kRows = 1'000'000;
constexpr int kScreenRows = 40;  // a maximised grid on a 1080p screen

// The browser's returns grid: texts through GetText hooks, amounts with a display format,
// a draw hook colouring by situation.
struct World {
  RecordSet set{"cdsRetorno"};
  std::unique_ptr<TDataSource> dts;
  struct F : TForm {
    F() : TForm("frmBench") {}
  } form;
  std::unique_ptr<TDBGrid> grid;
  std::unique_ptr<ui::RecordSetModel> model;

  World() {
    set.SetFields({StringField("CDLINHA", 10, "Linha"), StringField("IDSITUCNABP", 2, "Situação"),
                   FloatField("VRPAGO", "Valor Pago", true, "#,##0.00"), DateField("DTPAGAMENTO", "Pagamento", true, "dd/mm/yyyy"),
                   StringField("NOSSONUMERO", 20, "Nosso Número"), StringField("OCORRENCIA", 100, "Ocorrência"),
                   FloatField("VRACRESCIMO", "Acréscimo", true, "#,##0.00"),
                   FloatField("VRDESCONTO", "Desconto", true, "#,##0.00")});
    set.CreateDataSet();
    auto linha = set.FieldByName("CDLINHA"), situ = set.FieldByName("IDSITUCNABP"), pago = set.FieldByName("VRPAGO"),
         data = set.FieldByName("DTPAGAMENTO"), nosso = set.FieldByName("NOSSONUMERO"),
         ocorr = set.FieldByName("OCORRENCIA"), acres = set.FieldByName("VRACRESCIMO"),
         desc = set.FieldByName("VRDESCONTO");
    set.DisableControls();
    for (int i = 0; i < kRows; ++i) {
      set.Append();
      linha.SetAsString(std::to_string(i + 1));
      situ.SetAsString(i % 7 == 0 ? "02" : "01");
      pago.SetAsFloat(100.0 + i % 10000 * 1.37);
      data.SetAsDateTime(46000 + i % 365);
      nosso.SetAsString("0000" + std::to_string(i * 7));
      ocorr.SetAsString(i % 7 == 0 ? "Título não encontrado" : "Liquidação normal");
      acres.SetAsFloat(i % 3);
      desc.SetAsFloat(0);
      set.Post();
    }
    set.EnableControls();
    set.First();
    set.SetGetText("IDSITUCNABP", [](const Field& f) { return f.AsString() == "01" ? "Liquidado" : "Rejeitado"; });
    dts = std::make_unique<TDataSource>("dtsRetorno", &set);
    grid = std::make_unique<TDBGrid>(&form, "dsgRetorno", dts.get());
    grid->OnDrawColumnCell = [this](int row, const TColumn& c, bool, CellStyle& s) {
      if (c.fieldName == "IDSITUCNABP") s.font = std::get<std::string>(set.CellValue(row, 1)) == "01" ? clGreen : clRed;
    };
    model = std::make_unique<ui::RecordSetModel>(*grid);
  }
};

World& TheWorld() {
  static World w;
  return w;
}

// One paint of the screen whose first row is top: every role a table view reads per cell.
void PaintScreen(const ui::RecordSetModel& model, int top, int columns) {
  for (int r = top; r < top + kScreenRows; ++r)
    for (int c = 0; c < columns; ++c) {
      const QModelIndex i = model.index(r, c);
      benchmark::DoNotOptimize(model.data(i, Qt::DisplayRole));
      benchmark::DoNotOptimize(model.data(i, Qt::TextAlignmentRole));
      benchmark::DoNotOptimize(model.data(i, Qt::ForegroundRole));
      benchmark::DoNotOptimize(model.data(i, Qt::BackgroundRole));
    }
}

// Opening the review: a model over the million rows and its first screen.
void BM_FirstPaint(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    ui::RecordSetModel model(*w.grid);
    PaintScreen(model, 0, model.columnCount());
  }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);

// Ctrl+End: the last screen of the million rows.
void BM_JumpToEnd(benchmark::State& state) {
  World& w = TheWorld();
  const int columns = w.model->columnCount();
  for (auto _ : state) PaintScreen(*w.model, w.model->rowCount() - kScreenRows, columns);
}
BENCHMARK(BM_JumpToEnd)->Unit(benchmark::kMillisecond);

// The wheel or the arrow keys: a few rows down at a time, through the whole set.
void BM_ScrollByWheel(benchmark::State& state) {
  World& w = TheWorld();
  const int columns = w.model->columnCount();
  int top = 0;
  for (auto _ : state) {
    PaintScreen(*w.model, top, columns);
    top = (top + 3) % (kRows - kScreenRows);
  }
  state.SetItemsProcessed(state.iterations() * kScreenRows * columns);
}
BENCHMARK(BM_ScrollByWheel);

// Dragging the scroll bar: anywhere in the million rows.
void BM_ScrollBarJumps(benchmark::State& state) {
  World& w = TheWorld();
  const int columns = w.model->columnCount();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, kRows - kScreenRows - 1);
  for (auto _ : state) PaintScreen(*w.model, pick(rng), columns);
  state.SetItemsProcessed(state.iterations() * kScreenRows * columns);
}
BENCHMARK(BM_ScrollBarJumps);

// The same under a filter that hides most rows (the visible rows are worked out once).
void BM_ScrollFiltered(benchmark::State& state) {
  World& w = TheWorld();
  w.set.SetFilter("IDSITUCNABP = '02'");
  w.set.SetFiltered(true);
  const int rows = w.model->rowCount(), columns = w.model->columnCount();
  int top = 0;
  for (auto _ : state) {
    PaintScreen(*w.model, top, columns);
    top = (top + 3) % (rows - kScreenRows);
  }
  state.SetItemsProcessed(state.iterations() * kScreenRows * columns);
  w.set.SetFiltered(false);
}
BENCHMARK(BM_ScrollFiltered);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TheWorld();  // building the million rows is not what is measured
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
