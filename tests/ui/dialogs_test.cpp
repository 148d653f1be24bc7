// The package's modal dialogs in the host's MDI window, as the operator meets them: F1 help
// comes up in front of the dialog and can be used, and Esc closes the import dialog while
// nothing waits to be imported.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser_world.h"
#include "package/life_cycle.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "ui/package_ui.h"

namespace {

// Runs the step once the next modal dialog is up; a dialog the step left open is closed,
// so that a failure cannot hang the test.
void InNextModal(std::function<void(QWidget*)> step) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
    if (QPointer<QWidget> modal = QApplication::activeModalWidget()) {
      timer->deleteLater();
      step(modal);
      if (modal) modal->close();
    }
  });
  timer->start(20);
}

QTextBrowser* HelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<QTextBrowser*>(w); help && help->isVisible()) return help;
  return nullptr;
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

  browsertest::World* world_ = nullptr;
  QMainWindow* host_ = nullptr;
  QMdiArea* mdi_ = nullptr;

  template <class T>
  T* Find(QWidget* in, const char* name) {
    return in->findChild<T*>(QString::fromLatin1(name));
  }

 private slots:
  void init() {
    world_ = new browsertest::World;
    host_ = new QMainWindow;
    mdi_ = new QMdiArea(host_);
    host_->setCentralWidget(mdi_);
    host_->resize(1200, 760);
    host_->show();
    QApplication::setActiveWindow(host_);
    ui::InstallPackageUi(mdi_, "");
    pkg::StartPackage();
    pkg::IniProc();
    auto* empresa = Find<QLineEdit>(host_, "medCdEmpresa");
    QTRY_VERIFY(empresa->hasFocus());
    QTest::keyClicks(empresa, "01");
    QTest::mouseClick(Find<QTableView>(host_, "dbgPadrao")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(Find<QToolButton>(host_, "sbtIncluir")->isEnabled());
  }
  void cleanup() {
    mdi_->closeAllSubWindows();
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
    ui::UninstallPackageUi();
    delete host_;
    delete world_;
  }

  void helpFromADialogComesUpInFrontOfIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::newRow("import") << "sbtIncluir" << "medCdBanco";
    QTest::newRow("filter") << "sbtFiltro" << "depDtIniVen";
  }
  void helpFromADialogComesUpInFrontOfIt() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    // The browser's help first: the viewer then exists under the main window.
    QTest::keyClick(Find<QTableView>(host_, "dbgPadrao"), Qt::Key_F1);
    QTRY_VERIFY(HelpWindow());
    HelpWindow()->close();
    bool helped = false, inFront = false, usable = false;
    InNextModal([&](QWidget* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>(field);
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_F1);
      QTextBrowser* help = HelpWindow();
      helped = help != nullptr;
      if (help) {
        usable = QTest::qWaitFor([help] { return help->isActiveWindow(); }, 2000);
        inFront = help->windowHandle() && help->windowHandle()->transientParent() == dialog->windowHandle();
        help->close();
      }
    });
    QTest::mouseClick(Find<QToolButton>(host_, button.toLatin1().constData()), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(helped);
    QVERIFY(usable);
    QVERIFY(inFront);
  }

  void theImportDialogOpensWideEnoughForItsColumns() {
    bool scrolls = true;
    int columns = 0;
    InNextModal([&](QWidget* dialog) {
      auto* grid = dialog->findChild<QTableView*>(QStringLiteral("dsgRetorno"));
      (void)QTest::qWaitFor([grid] { return grid->isVisible(); }, 2000);
      columns = grid->horizontalHeader()->count();
      scrolls = grid->horizontalScrollBar()->isVisible();
    });
    QTest::mouseClick(Find<QToolButton>(host_, "sbtIncluir"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(columns, 11);
    QVERIFY(!scrolls);
  }

  void escClosesTheImportDialogBeforeARead() {
    bool open = false, closedByEsc = false;
    InNextModal([&](QWidget* dialog) {
      open = true;
      auto* banco = dialog->findChild<QLineEdit*>(QStringLiteral("medCdBanco"));
      (void)QTest::qWaitFor([banco] { return banco->hasFocus(); }, 2000);
      QTest::keyClick(banco, Qt::Key_Escape);
      closedByEsc = QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 2000);
    });
    QTest::mouseClick(Find<QToolButton>(host_, "sbtIncluir"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(open);
    QVERIFY(closedByEsc);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
