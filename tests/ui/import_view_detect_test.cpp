// The import dialog's view as the operator sees the file's detection (offscreen platform,
// real widgets, live demo server): the file typed before the bank fills the bank's fields;
// a bank typed that does not fit the file keeps its code and a warning heads the problems.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "server/demo/demo_returns.h"
#include "support/live_session.h"
#include "ui/import_view.h"

namespace fs = std::filesystem;

// Each test builds its own World, which starts the package's units, writes a demo payment return
// to a temporary file and shows the import view over the real dialog. The tests then act by key
// and mouse on the widgets, reached through the form binding, and read the outcome from widgets
// and dialog alike. One leaves the bank blank and expects 237 from the file; the other types 341
// first and expects it to stay, with a warning in the problems grid.
class ImportViewDetectTest : public QObject {
  Q_OBJECT

  struct World {
    // Members are destroyed in reverse order, so the scripted UI and the live session, declared
    // first, outlast the forms and the view.
    plat::ScopedScriptedUi script;
    testsupport::LiveSession live;
    std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser;
    std::unique_ptr<Cli_pag00202::TfrmImportaCNAB> dlg;
    ui::FormBinding* binding = nullptr;
    std::unique_ptr<QWidget> view;
    fs::path cwd = fs::current_path();
    // The process id keeps parallel runs apart; both tests of one run share the name, so the
    // destructor must remove the folder.
    fs::path dir = fs::temp_directory_path() / ("cnab-view-detect-" + std::to_string(QCoreApplication::applicationPid()));
    std::string file;

    World() {
      pkg::StartUnits(pkg::PackageUnits());
      fs::create_directories(dir);
      file = (dir / "pagamento.txt").string();
      // The temporary stream closes at the end of this statement, so the whole file is on disk
      // before the dialog can read it.
      std::ofstream(file, std::ios::binary) << srv::demo::BradescoDemoReturns(live.db(), "15032023").pays;
      Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser);
      Cli_pag00202::frmImportaCNAB = plat::CreateForm(dlg);
      dlg->medCdEmpresa.SetText("01");
      // This call also sets binding, so Widget() works only after it.
      view.reset(ui::BuildImportView(*dlg, binding));
      view->resize(1000, 640);
      view->show();
      QApplication::setActiveWindow(view.get());
      dlg->Activate();
    }
    // A failed QVERIFY returns from the test early, and this clean-up still runs. The view goes
    // first because it was built on the dialog, and the global pointers are cleared before their
    // forms are freed.
    ~World() {
      view.reset();
      Cli_pag00202::frmImportaCNAB = nullptr;
      Cli_pag00200::frmRetornoCNAB = nullptr;
      dlg.reset();
      browser.reset();
      fs::current_path(cwd);
      fs::remove_all(dir);
    }
    template <class W>
    W* Widget(plat::TControl& c) {
      // Null when the control's widget is of another class, hence the check of the pointers at the
      // start of each test.
      return qobject_cast<W*>(binding->WidgetOf(&c));
    }
    void Shot(const char* name) {
      if (const char* out = std::getenv("CNAB_SCREENSHOT_DIR")) view->grab().save(QString(out) + "/" + name);
    }
  };

 private slots:
  void theFileTypedFirstFillsTheBankFields() {
    World w;
    auto* banco = w.Widget<QLineEdit>(w.dlg->medCdBanco);
    auto* nome = w.Widget<QLineEdit>(w.dlg->medNmBanco);
    auto* arquivo = w.Widget<QLineEdit>(w.dlg->medArquivo);
    QVERIFY(banco && nome && arquivo);
    QTRY_VERIFY(banco->hasFocus());
    QTest::mouseClick(arquivo, Qt::LeftButton);
    QTRY_VERIFY(arquivo->hasFocus());
    QTest::keyClicks(arquivo, QString::fromStdString(w.file));
    QTest::keyClick(arquivo, Qt::Key_Tab);  // leaving the file proposes its bank
    // Nothing was typed in the bank field, so 237 can only come from the file; the comparison is
    // retried while events run.
    QTRY_COMPARE(banco->text(), QStringLiteral("237"));
    QVERIFY(banco->isVisible());
    QVERIFY(!nome->text().isEmpty());
    w.Shot("import-detect-proposed.png");
  }

  void aBankThatDoesNotFitIsKeptAndWarnedBesideTheProblems() {
    World w;
    auto* banco = w.Widget<QLineEdit>(w.dlg->medCdBanco);
    auto* arquivo = w.Widget<QLineEdit>(w.dlg->medArquivo);
    auto* grid = w.Widget<QTableView>(w.dlg->dsgRetorno);
    auto* erros = w.Widget<QTableView>(w.dlg->dbgErro);
    QVERIFY(banco && arquivo && grid && erros);
    QTRY_VERIFY(banco->hasFocus());
    QTest::keyClicks(banco, "341");
    QTest::keyClick(banco, Qt::Key_Tab);
    QTest::mouseClick(arquivo, Qt::LeftButton);
    QTRY_VERIFY(arquivo->hasFocus());
    QTest::keyClicks(arquivo, QString::fromStdString(w.file));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // out of the panel: the read pass
    QTRY_COMPARE(w.dlg->ActiveControl(), static_cast<plat::TControl*>(&w.dlg->dsgRetorno));

    QCOMPARE(banco->text(), QStringLiteral("341"));
    // The warning is a problem of the whole file, first in the list the operator sees.
    const QAbstractItemModel* problems = erros->model();
    QVERIFY(problems->rowCount() >= 1);
    // Finds the warning's column by its text, so the test does not depend on column order; -1
    // means row 0 has no such cell.
    int text = -1;
    for (int c = 0; c < problems->columnCount(); ++c)
      if (problems->data(problems->index(0, c)).toString().startsWith(QStringLiteral("Aviso:"))) text = c;
    QVERIFY2(text >= 0, "no warning in the first row of the problems");
    const QString warning = problems->data(problems->index(0, text)).toString();
    QVERIFY2(warning.contains(QStringLiteral("banco 237, Pag-For")), qPrintable(warning));
    QVERIFY(erros->isVisible());
    // A cell in a hidden row or column has an empty rectangle, so the text must be shown and not
    // just be in the model.
    QVERIFY(!erros->visualRect(problems->index(0, text)).isEmpty());
    w.Shot("import-detect-warning.png");
  }
};

QTEST_MAIN(ImportViewDetectTest)
#include "import_view_detect_test.moc"
