// The browser's "Sem retorno…" window and "Exportar…" on the real screens and a live server
// (offscreen): enabled once a company is chosen, the demo's unanswered payables listed with
// their total, and the list written to the file the operator chose.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/frm_retorno_cnab.h"
#include "browser_world.h"
#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "ui/browser_view.h"
#include "ui/export_ui.h"

namespace {

// Runs step on the next modal window, then closes it.
void OnNextModal(std::function<void(QWidget*)> step) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->deleteLater();
      step(modal);
      modal->close();
    }
  });
  timer->start(20);
}

QString Unzip(const QString& file, const QString& member) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class SemRetornoViewTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheUnansweredPayablesAndExportsThem() {
    plat::ScopedScriptedUi script;
    browsertest::World world;
    QTemporaryDir dir;
    QString chosen = dir.filePath(QStringLiteral("sem-retorno.xlsx"));
    ui::SetSaveChooser([&chosen](QWidget*, const QString&) { return chosen; });
    pkg::StartPackage();
    pkg::IniProc();
    auto& b = *Cli_pag00200::frmRetornoCNAB;
    {
      ui::FormBinding* binding = nullptr;
      std::unique_ptr<QWidget> view(ui::BuildBrowserView(b, binding));
      view->show();
      QApplication::setActiveWindow(view.get());
      binding->SyncFocus();
      auto* empresa = qobject_cast<QLineEdit*>(binding->WidgetOf(&b.medCdEmpresa));
      auto* lista = qobject_cast<QTableView*>(binding->WidgetOf(&b.dbgPadrao));
      auto* semRetorno = view->findChild<QToolButton*>(QStringLiteral("btnSemRetorno"));
      auto* exportar = view->findChild<QToolButton*>(QStringLiteral("btnExportar"));
      QVERIFY(empresa && lista && semRetorno && exportar);
      QVERIFY(semRetorno->isVisible() && exportar->isVisible());
      QTRY_VERIFY(empresa->hasFocus());
      QVERIFY(!semRetorno->isEnabled());  // no company yet
      QVERIFY(!exportar->isEnabled());

      QTest::keyClicks(empresa, "01");
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      QTRY_VERIFY(semRetorno->isEnabled());
      QVERIFY(exportar->isEnabled());

      int rows = -1, rowsAfter = -1;
      QString total, firstBank;
      OnNextModal([&](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>(QStringLiteral("dbgSemRetorno"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblTotal"));
        auto* dias = dialog->findChild<QSpinBox*>(QStringLiteral("spnDias"));
        auto* atualizar = dialog->findChild<QWidget*>(QStringLiteral("btnAtualizar"));
        auto* export2 = dialog->findChild<QToolButton*>(QStringLiteral("btnExportar"));
        if (!grid || !label || !dias || !atualizar || !export2) return;
        rows = grid->model()->rowCount();
        firstBank = grid->model()->index(0, 0).data().toString();
        total = label->text();
        export2->click();  // into the chosen file
        dias->setValue(30);
        QTest::mouseClick(atualizar, Qt::LeftButton);
        rowsAfter = grid->model()->rowCount();
      });
      semRetorno->click();  // returns when the window closes
      QCOMPARE(rows, 6);     // two payables at each of three banks
      QCOMPARE(firstBank, QStringLiteral("237"));
      QVERIFY2(total.startsWith(QStringLiteral("6 boleto(s) sem retorno, total ")), qPrintable(total));
      QCOMPARE(rowsAfter, 0);  // none sent over 30 days ago
      const QString sheet = Unzip(chosen, QStringLiteral("xl/worksheets/sheet1.xml"));
      QVERIFY2(sheet.contains(QStringLiteral("<row r=\"7\"")) && !sheet.contains(QStringLiteral("<row r=\"8\"")), qPrintable(sheet));

      // The browser's list shown, as CSV.
      chosen = dir.filePath(QStringLiteral("retornos.csv"));
      exportar->click();
      QFile csv(chosen);
      QVERIFY(csv.open(QIODevice::ReadOnly));
      QCOMPARE(csv.readAll(), QByteArray("\xEF\xBB\xBFN\xC3\xBAmero CNAB;Data/Hora;Operador;Arquivo\r\n"));  // no return yet

      // A folder that does not exist: the operator is told, nothing is half written.
      chosen = dir.filePath(QStringLiteral("nao-existe/retornos.xlsx"));
      exportar->click();
      QCOMPARE(script.ui.Messages().size(), std::size_t{1});
      QVERIFY2(QString::fromStdString(script.ui.Messages()[0]).startsWith(QStringLiteral("Não foi possível gravar o arquivo")),
               script.ui.Messages()[0].c_str());
    }
    ui::SetSaveChooser({});
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
  }
};

QTEST_MAIN(SemRetornoViewTest)

#include "sem_retorno_view_test.moc"
