// The import dialog's Qt view on the real dialog and a live server (offscreen platform):
// typed bank and file, the read pass when the focus leaves the panel, the coloured grid,
// the problems of the line, and Ctrl+Enter importing.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "package/units.h"
#include "package/module_vars.h"
#include "platform/controls/scripted_ui.h"
#include "server/demo/demo_returns.h"
#include "support/live_session.h"
#include "ui/export_ui.h"
#include "ui/grid_model.h"
#include "ui/import_view.h"

namespace fs = std::filesystem;

// Some pixel of the cell as drawn has the colour (antialiasing spares a few pure ones).
bool HasTextOf(QTableView* grid, const QModelIndex& cell, const QColor& colour) {
  const QImage image = grid->viewport()->grab(grid->visualRect(cell)).toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
          std::abs(c.blue() - colour.blue()) < 40)
        return true;
    }
  return false;
}

class ImportViewTest : public QObject {
  Q_OBJECT

 private slots:
  void aReadThroughTheViewShowsColouredPayablesAndImports() {
    plat::ScopedScriptedUi script;
    testsupport::LiveSession live;
    // The package\'s units as the host starts them: the readers are registered by their units.
    pkg::StartUnits(pkg::PackageUnits());
    const fs::path cwd = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("cnab-view-" + std::to_string(QCoreApplication::applicationPid()));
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
      view->show();
      QApplication::setActiveWindow(view.get());
      dlg->Activate();  // focus on the bank code
      auto* banco = qobject_cast<QLineEdit*>(binding->WidgetOf(&dlg->medCdBanco));
      auto* nomeBanco = qobject_cast<QLineEdit*>(binding->WidgetOf(&dlg->medNmBanco));
      auto* arquivo = qobject_cast<QLineEdit*>(binding->WidgetOf(&dlg->medArquivo));
      auto* grid = qobject_cast<QTableView*>(binding->WidgetOf(&dlg->dsgRetorno));
      auto* erros = qobject_cast<QTableView*>(binding->WidgetOf(&dlg->dbgErro));
      auto* confirma = qobject_cast<QToolButton*>(binding->WidgetOf(&dlg->sbtConfirma));
      QVERIFY(banco && nomeBanco && arquivo && grid && erros && confirma);
      QTRY_VERIFY(banco->hasFocus());
      QVERIFY(!confirma->isEnabled());

      QTest::keyClicks(banco, "237");
      QTest::keyClick(banco, Qt::Key_Tab);  // the look-up runs on leaving the field
      QVERIFY(!nomeBanco->text().isEmpty());
      dlg->medArquivo.SetFocus();
      QTRY_VERIFY(arquivo->hasFocus());
      QTest::keyClicks(arquivo, QString::fromStdString(file));
      QCOMPARE(dlg->medArquivo.Text(), file);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // out of the panel: the read pass
      QTRY_COMPARE(dlg->ActiveControl(), static_cast<plat::TControl*>(&dlg->dsgRetorno));

      QCOMPARE(grid->model()->rowCount(), demo.payables);
      QVERIFY(confirma->isEnabled());
      const auto* model = static_cast<ui::RecordSetModel*>(grid->model());
      int situacao = -1;
      for (int c = 0; c < model->columnCount(); ++c)
        if (model->Columns()[static_cast<std::size_t>(c)].fieldName == "IDSITUCNABP") situacao = c;
      QVERIFY(situacao >= 0);
      const QModelIndex cell = model->index(1, situacao);
      QCOMPARE(model->data(cell, Qt::DisplayRole).toString(), QStringLiteral("Liquidado"));
      QCOMPARE(model->data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
      QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("0002"));
      QCOMPARE(erros->model()->rowCount(), dlg->cdsErro.RecordCount());
      // The selected row keeps its situation colour on screen.
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
      QTRY_COMPARE(grid->currentIndex().row(), 1);
      QVERIFY(grid->selectionModel()->isRowSelected(1, {}));
      QVERIFY(HasTextOf(grid, cell, QColor(0, 128, 0)));

      // Exportar…: the review grid and every problem (not only the selected line's) as two sheets.
      auto* exportar = view->findChild<QToolButton*>(QStringLiteral("btnExportar"));
      QVERIFY(exportar && exportar->isVisible() && exportar->isEnabled());
      const QString xlsx = QString::fromStdString((dir / "revisao.xlsx").string());
      ui::SetSaveChooser([xlsx](QWidget*, const QString&) { return xlsx; });
      exportar->click();
      ui::SetSaveChooser({});
      const auto unzip = [&xlsx](const char* member) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QString::fromLatin1(member)});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
      };
      QVERIFY(unzip("xl/worksheets/sheet1.xml").contains(QStringLiteral("<t>Liquidado</t>")));
      QVERIFY(dlg->cdsErro.TotalRowCount() > 0);
      QVERIFY(unzip("xl/worksheets/sheet2.xml").contains(QStringLiteral("<row r=\"%1\"").arg(dlg->cdsErro.TotalRowCount() + 1)));
      QCOMPARE(erros->model()->rowCount(), dlg->cdsErro.RecordCount());  // the screen's filter stays

      QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
      QCOMPARE(script.ui.Messages(), std::vector<std::string>{dlg->msgPadrao.Msg("Sucesso")});
      QVERIFY(Cli_pag00200::boAtualiza);
      QVERIFY(!confirma->isEnabled());
    }
    Cli_pag00202::frmImportaCNAB = nullptr;
    Cli_pag00200::frmRetornoCNAB = nullptr;
    dlg.reset();
    browser.reset();
    fs::current_path(cwd);
    fs::remove_all(dir);
  }
};

QTEST_MAIN(ImportViewTest)
#include "import_view_test.moc"
