// The review's picture and report button on the real dialog and a live server (offscreen):
// what the operator sees before and after a read.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"
#include "server/demo/demo_returns.h"
#include "support/live_session.h"
#include "ui/import_view.h"
#include "ui/situation_bar.h"

namespace fs = std::filesystem;

namespace {

int PixelsOf(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

}  // namespace

class ReportViewTest : public QObject {
  Q_OBJECT

 private slots:
  void theReviewShowsItsPayablesBySituationAndOffersTheReport() {
    plat::ScopedScriptedUi script;
    testsupport::LiveSession live;
    pkg::StartUnits(pkg::PackageUnits());
    const fs::path cwd = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("cnab-report-view-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    auto demo = srv::demo::BradescoDemoReturns(live.db(), "15032023");
    const std::string file = (dir / "pagamento.txt").string();
    std::ofstream(file, std::ios::binary) << demo.pays;

    std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser;
    std::unique_ptr<Cli_pag00202::TfrmImportaCNAB> dlg;
    Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser);
    Cli_pag00202::frmImportaCNAB = plat::CreateForm(dlg);
    dlg->medCdEmpresa.SetText("01");
    {
      ui::FormBinding* binding = nullptr;
      std::unique_ptr<QWidget> view(ui::BuildImportView(*dlg, binding));
      view->resize(1000, 700);
      view->show();
      dlg->Activate();
      auto* bar = view->findChild<ui::SituationBar*>(QStringLiteral("situationBar"));
      auto* relatorio = view->findChild<QToolButton*>(QStringLiteral("btnRelatorio"));
      QVERIFY(bar && relatorio);
      QTRY_VERIFY(!relatorio->isEnabled());  // nothing read: nothing to report
      QCOMPARE(bar->summary().Count(), 0);

      dlg->medCdBanco.SetText("237");
      QVERIFY(plat::RunEvent([&] { dlg->medArquivo.SetFocus(); }));
      dlg->medArquivo.SetText(file);
      QVERIFY(plat::RunEvent([&] { dlg->dsgRetorno.SetFocus(); }));  // out of the panel: read and validation

      QTRY_COMPARE(bar->summary().Count(), static_cast<long long>(demo.payables));
      QCOMPARE(bar->summary().Of(report::Situation::Liquidado).count, static_cast<long long>(demo.payables));
      QVERIFY(bar->isVisible());
      QVERIFY(bar->height() >= bar->sizeHint().height());
      // Painted in the grid's green for the paid, with the legend under it.
      // The bar is the top of the picture: all green, no red; the legend's red box is below it.
      const QImage shot = bar->grab().toImage(), top = shot.copy(0, 0, shot.width(), shot.height() * 3 / 10);
      QVERIFY(PixelsOf(top, QColor(0, 128, 0)) > top.width() * top.height() / 2);
      QCOMPARE(PixelsOf(top, QColor(255, 0, 0)), 0);
      QVERIFY(PixelsOf(shot, QColor(255, 0, 0)) > 0);

      QTRY_VERIFY(relatorio->isEnabled());
      QVERIFY(relatorio->isVisible());
      QStringList actions;
      for (QAction* a : relatorio->menu()->actions()) actions << a->text();
      QCOMPARE(actions, (QStringList{QStringLiteral("Imprimir..."), QStringLiteral("Salvar em PDF...")}));
    }
    Cli_pag00202::frmImportaCNAB = nullptr;
    Cli_pag00200::frmRetornoCNAB = nullptr;
    dlg.reset();
    browser.reset();
    fs::current_path(cwd);
    fs::remove_all(dir);
  }
};

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
