// The desktop program as it ships: the host's main window loads the real PKG_PAG00200
// library, the operator imports the demo's payment return through the widgets alone
// (offscreen) and then sees the return in the browser. Nothing of the package is linked
// into this test: it meets the package only through the library and its windows.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "server/demo/demo_returns.h"
#include "support/live_session.h"
#include "ui/host/main_window.h"

namespace fs = std::filesystem;

namespace {

template <class W>
W* Find(QWidget* root, const char* name) {
  return root ? root->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// The modal window in front once it is up.
QWidget* ModalInFront() {
  QWidget* found = nullptr;
  (void)QTest::qWaitFor([&] { return (found = QApplication::activeModalWidget()) != nullptr; }, 10000);
  return found;
}

}  // namespace

class ShippedPackageTest : public QObject {
  Q_OBJECT

 private slots:
  void theOperatorImportsTheDemoReturnAndSeesItInTheBrowser() {
    testsupport::LiveSession live;
    const fs::path dir = fs::temp_directory_path() / ("cnab-shipped-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    const auto demo = srv::demo::BradescoDemoReturns(live.db(), "15032023");
    QVERIFY(demo.payables > 0);
    const std::string file = (dir / "pagamento.txt").string();
    std::ofstream(file, std::ios::binary) << demo.pays;

    host::MainWindow window(live.hostSession().environment(), QStringLiteral(CNAB_PACKAGE_PATH), QString(),
                            live.connection());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.OpenRetornoCNAB());

    auto* empresa = Find<QLineEdit>(&window, "medCdEmpresa");
    auto* lista = Find<QTableView>(&window, "dbgPadrao");
    QVERIFY(empresa && lista);
    // The icons travel inside the library: a button without its icon is a broken build.
    auto* incluirButton = Find<QToolButton>(&window, "sbtIncluir");
    QVERIFY(incluirButton && !incluirButton->icon().isNull() && incluirButton->isVisible());
    QTRY_VERIFY(empresa->hasFocus());
    QTest::keyClicks(empresa, "01");
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // out of the company panel
    QTRY_COMPARE(Find<QLineEdit>(&window, "edtNmEmpresa")->text(), QStringLiteral("Comercial Exemplo Ltda"));
    QCOMPARE(lista->model()->rowCount(), 0);  // nothing imported today yet

    // Every message box is read and answered as it comes up, whatever window runs it.
    QStringList messages;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      messages << box->text();
      if (box->defaultButton()) box->defaultButton()->click();
      else box->accept();
    });
    answerer.start(50);

    // The import dialog is modal: it is driven from the event loop it runs.
    int imported = -1;
    bool confirmaEnabled = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = ModalInFront();
      auto* banco = Find<QLineEdit>(dialog, "medCdBanco");
      auto* arquivo = Find<QLineEdit>(dialog, "medArquivo");
      auto* grid = Find<QTableView>(dialog, "dsgRetorno");
      auto* confirma = Find<QToolButton>(dialog, "sbtConfirma");
      if (!banco || !arquivo || !grid || !confirma) {
        if (dialog) dialog->close();
        return;
      }
      (void)QTest::qWaitFor([&] { return banco->hasFocus(); }, 5000);
      QTest::keyClicks(banco, "237");
      QTest::keyClick(banco, Qt::Key_Tab);  // the bank is looked up on leaving it
      QTest::mouseClick(arquivo, Qt::LeftButton);
      QTest::keyClicks(arquivo, QString::fromStdString(file));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // out of the panel: the read pass
      (void)QTest::qWaitFor([&] { return grid->model()->rowCount() > 0 || !messages.isEmpty(); }, 10000);
      imported = grid->model()->rowCount();
      confirmaEnabled = confirma->isEnabled() && confirma->isVisible();
      if (!confirmaEnabled) {
        dialog->close();
        return;
      }
      QTest::mouseClick(confirma, Qt::LeftButton);  // Importar: the dialog closes after the answer
    });
    auto* incluir = Find<QAction>(&window, "mnuIncluir");  // the menu's Incluir
    QVERIFY(incluir && incluir->isEnabled());
    incluir->trigger();  // returns when the dialog closes

    QCOMPARE(imported, demo.payables);
    QVERIFY(confirmaEnabled);
    QCOMPARE(messages, QStringList{QStringLiteral("O arquivo CNAB foi importado com sucesso.")});
    QTRY_COMPARE(lista->model()->rowCount(), 1);  // the browser reloaded: today's return is listed
    fs::remove_all(dir);
  }
};

QTEST_MAIN(ShippedPackageTest)
#include "shipped_package_test.moc"
