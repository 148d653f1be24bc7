// The package's modal dialogs in the host's MDI window, as the operator meets them: F1 help
// comes up in front of the dialog and can be used, and Esc closes the import dialog while
// nothing waits to be imported.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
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

#include <algorithm>
#include <fstream>
#include <functional>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser_world.h"
#include "package/life_cycle.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "server/db/sql.h"
#include "server/demo/demo_returns.h"
#include "ui/package_ui.h"

namespace {

// Runs the step once the next modal dialog is up; a dialog the step left open is closed,
// so that a failure cannot hang the test.
void InNextModal(std::function<void(QWidget*)> step) {
  // The timer has no parent and frees itself with deleteLater. The call only arms it and returns,
  // so it has to come before the click that opens the dialog: a modal dialog can hold up the
  // test's next line until it closes.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
    // The QPointer turns null if the step itself gets the dialog destroyed, as the Esc test may
    // do, so the close below never touches a dead widget.
    if (QPointer<QWidget> modal = QApplication::activeModalWidget()) {
      timer->deleteLater();
      step(modal);
      if (modal) modal->close();
    }
  });
  timer->start(20);
}

// The viewer is a window of its own, so it is searched among the top-level widgets. Only a visible
// one counts: after close() this gives null again until F1 brings the viewer back.
QTextBrowser* HelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<QTextBrowser*>(w); help && help->isVisible()) return help;
  return nullptr;
}

}  // namespace

// Each test function runs between its own init and cleanup. The tests share one shape: arm
// InNextModal, click a toolbar button, wait until no modal is left, then judge the values the step
// wrote into locals. The QVERIFY lines stand outside the step because on failure they return from
// the function they are in, which inside the lambda would end the step only.
class DialogsTest : public QObject {
  Q_OBJECT

  browsertest::World* world_ = nullptr;
  // Owns mdi_ as its central widget, so cleanup deletes only the host.
  QMainWindow* host_ = nullptr;
  QMdiArea* mdi_ = nullptr;

  // Searches the whole subtree by object name and type and gives null when either does not match,
  // so the names used here must follow the widgets' object names.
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
    // Keyboard focus belongs to a widget of the active window; the wait for hasFocus below depends
    // on this.
    QApplication::setActiveWindow(host_);
    // The UI gets its MDI area before the package starts, and the fields looked up next are
    // expected inside host_ once IniProc has run.
    ui::InstallPackageUi(mdi_, "");
    pkg::StartPackage();
    pkg::IniProc();
    auto* empresa = Find<QLineEdit>(host_, "medCdEmpresa");
    QTRY_VERIFY(empresa->hasFocus());
    QTest::keyClicks(empresa, "01");
    // The click on the grid takes the focus out of the company field after its code is typed. The
    // import button becoming enabled is the sign that the browser is ready for a test.
    QTest::mouseClick(Find<QTableView>(host_, "dbgPadrao")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(Find<QToolButton>(host_, "sbtIncluir")->isEnabled());
  }
  // Undoes init from the top down: windows first, then the package and its UI, which was given
  // mdi_, and only then the host that owns mdi_. The world goes last.
  void cleanup() {
    mdi_->closeAllSubWindows();
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
    ui::UninstallPackageUi();
    delete host_;
    delete world_;
  }

  // Each row names the button that opens a dialog and a field inside that dialog on which F1 is
  // pressed.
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
    // Closed again so that HelpWindow() inside the step finds a viewer only if F1 in the dialog
    // has shown it.
    HelpWindow()->close();
    // Captured by reference: the step runs during the click or the wait below, while these locals
    // are still alive.
    bool helped = false, inFront = false, usable = false;
    InNextModal([&](QWidget* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>(field);
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_F1);
      QTextBrowser* help = HelpWindow();
      helped = help != nullptr;
      if (help) {
        // A modal dialog blocks the other windows of the application, so being visible is not
        // enough: the help must also be able to become the active window while the dialog is open.
        usable = QTest::qWaitFor([help] { return help->isActiveWindow(); }, 2000);
        // The window system keeps a window in front of its transient parent. A viewer still tied
        // to the main window from the first F1 would fail here. windowHandle() is null until a
        // native window exists, hence the guard.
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
    // The starting values are the failing ones, so a step that never ran cannot pass.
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
    // Two flags tell a dialog that never opened from one that ignored Esc.
    bool open = false, closedByEsc = false;
    InNextModal([&](QWidget* dialog) {
      open = true;
      auto* banco = dialog->findChild<QLineEdit*>(QStringLiteral("medCdBanco"));
      (void)QTest::qWaitFor([banco] { return banco->hasFocus(); }, 2000);
      QTest::keyClick(banco, Qt::Key_Escape);
      // Measured inside the step, because InNextModal closes any dialog left open; the wait after
      // the click would succeed even if Esc had done nothing.
      closedByEsc = QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 2000);
    });
    QTest::mouseClick(Find<QToolButton>(host_, "sbtIncluir"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(open);
    QVERIFY(closedByEsc);
  }
  // --- sizes the operator sees ------------------------------------------------------

  // Every page of the filter fills its dialog: no band of empty dialog below its last field.
  void eachFilterPageTakesTheRoomItNeeds_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Dados do Retorno") << 0;
    QTest::newRow("Boletos") << 1;
  }
  void eachFilterPageTakesTheRoomItNeeds() {
    QFETCH(int, page);
    int empty = -1, clipped = -1;
    InNextModal([&](QWidget* dialog) {
      auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("pgcPadrao"));
      (void)QTest::qWaitFor([tabs] { return tabs->isVisible(); }, 2000);
      // Both pages seen in turn, by the mouse on their tabs, before measuring this one.
      QTabBar* bar = tabs->tabBar();
      // The page under test comes last: for page 0 the order is 1, 0 and for page 1 it is 0, 1.
      for (int i : {1 - page, page}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QTest::qWait(50);
      }
      QWidget* shown = tabs->currentWidget();
      // Leaves empty at -1, which the check empty >= 0 turns into a failure.
      if (tabs->currentIndex() != page) return;
      int bottom = 0;
      for (auto* w : shown->findChildren<QWidget*>())
        if (w->isVisible()) {
          // Fields may sit inside nested boxes, so their positions are mapped to the page before
          // the lowest edge is taken.
          const QRect inPage(w->mapTo(shown, QPoint(0, 0)), w->size());
          bottom = std::max(bottom, inPage.bottom());
        }
      // QRect::bottom() is top + height - 1: a field reaching the very end of a 300 px page has
      // bottom 299 and leaves an empty band of 1.
      empty = shown->height() - bottom;
      // Positive when the page wants more height than it got: a hint of 420 on a page of 400 means
      // 20 px cut off.
      clipped = shown->sizeHint().height() - shown->height();
    });
    QTest::mouseClick(Find<QToolButton>(host_, "sbtFiltro"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(empty >= 0 && empty < 40, qPrintable(QStringLiteral("empty band of %1 px").arg(empty)));
    QVERIFY2(clipped <= 0, qPrintable(QStringLiteral("%1 px cut off").arg(clipped)));
  }

  // The picks beside each look-up, as they change: picked by the mouse in the picker, then
  // undone by "Limpar".
  void theFilterShowsWhatTheOperatorPicked() {
    // Inserted before the filter opens, so that the picker has a CARLA row to offer.
    srv::db::Exec(world_->live().db().session(),
                  "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('CARLA', 'Carla Dias')");
    QString before, picked, cleared, tip;
    bool greyedWhileTodos = false;
    InNextModal([&](QWidget* dialog) {
      auto* summary = dialog->findChild<QLabel*>(QStringLiteral("grbOperadorEscolhidos"));
      auto* lista = dialog->findChild<QRadioButton*>(QStringLiteral("rbtListaOper"));
      auto* picker = dialog->findChild<QToolButton*>(QStringLiteral("btpOperador"));
      // The strings then stay empty and the comparisons at the end fail, instead of the step
      // crashing on a null widget.
      if (!summary || !lista || !picker) return;
      (void)QTest::qWaitFor([summary] { return summary->isVisible(); }, 2000);
      before = summary->text();
      greyedWhileTodos = !summary->isEnabled();
      // A radio button reacts only within its style's click area, which can be narrower than the
      // widget; near the left edge, at half height, the click lands on the indicator.
      QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(4, lista->height() / 2));
      // The picker's list, over the filter: CARLA checked, then OK.
      auto* picking = new QTimer;
      // InNextModal would take the filter itself, which is already the active modal, so this timer
      // waits for a modal other than the filter. It is armed before the picker button is clicked.
      QObject::connect(picking, &QTimer::timeout, picking, [picking, dialog] {
        QWidget* pick = QApplication::activeModalWidget();
        if (!pick || pick == dialog) return;
        picking->deleteLater();
        auto* rows = pick->findChild<QTableView*>();
        for (int r = 0; rows && r < rows->model()->rowCount(); ++r)
          if (rows->model()->index(r, 0).data().toString() == QStringLiteral("CARLA")) {
            // A click on the row's check box.
            const QModelIndex cell = rows->model()->index(r, 0);
            // visualRect gives a usable rectangle only for a row that is in view.
            rows->scrollTo(cell);
            QStyleOptionViewItem option;
            option.initFrom(rows);
            option.rect = rows->visualRect(cell);
            // Without this feature the style reserves no room for a check box and the rectangle
            // asked for below would be of no use. A click elsewhere in the cell would not toggle
            // the check.
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            const QRect box = rows->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, rows);
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, box.center());
          }
        for (auto* b : pick->findChildren<QPushButton*>())
          if (b->text() == QStringLiteral("OK")) QTest::mouseClick(b, Qt::LeftButton);
        // If OK did not close the picker, it is closed here so that the filter's step can go on.
        if (QApplication::activeModalWidget() == pick) pick->close();
      });
      picking->start(20);
      QTest::mouseClick(picker, Qt::LeftButton);
      (void)QTest::qWaitFor([summary] { return summary->text().contains(QStringLiteral("CARLA")); }, 3000);
      picked = summary->text();
      tip = summary->toolTip();
      QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("sbtLimpa")), Qt::LeftButton);
      (void)QTest::qWaitFor([summary] { return !summary->text().contains(QStringLiteral("CARLA")); }, 2000);
      cleared = summary->text();
    });
    QTest::mouseClick(Find<QToolButton>(host_, "sbtFiltro"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(before, QStringLiteral("Nenhum escolhido"));
    QVERIFY(greyedWhileTodos);
    // The summary is the count followed by code and name; the tooltip has the same entry without
    // the count.
    QCOMPARE(picked, QStringLiteral("1 escolhido: CARLA - Carla Dias"));
    QCOMPARE(tip, QStringLiteral("CARLA - Carla Dias"));
    QCOMPARE(cleared, QStringLiteral("Nenhum escolhido"));
  }

  // After a read of long supplier names the eleven columns still fit the dialog as it
  // opened: the names are elided in their column, the last column stays in view.
  void longSupplierNamesAreElidedInsteadOfScrolled() {
    const std::string longName =
        "Companhia Brasileira de Distribuição de Materiais Elétricos, Hidráulicos e de Construção Civil Ltda";
    // There is no WHERE, so whichever suppliers the file's payments lead to, the grid shows the
    // long name.
    srv::db::Exec(world_->live().db().session(), "UPDATE FORNECEDOR SET NMRAZSOCFORN = :n",
                  {srv::db::P("n", longName)});
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pagamento.txt"));
    {
      // The inner block ends the stream, and so flushes the file, before the dialog reads it.
      // Binary mode keeps the line ends as generated.
      std::ofstream out(file.toStdString(), std::ios::binary);
      out << srv::demo::BradescoDemoReturns(world_->live().db(), "15032023").pays;
    }
    int rows = 0, columns = 0, lastRight = 0, viewport = 0;
    bool scrolls = true, elided = false;
    InNextModal([&](QWidget* dialog) {
      auto* banco = dialog->findChild<QLineEdit*>(QStringLiteral("medCdBanco"));
      auto* arquivo = dialog->findChild<QLineEdit*>(QStringLiteral("medArquivo"));
      auto* grid = dialog->findChild<QTableView*>(QStringLiteral("dsgRetorno"));
      (void)QTest::qWaitFor([banco] { return banco->hasFocus(); }, 2000);
      QTest::keyClicks(banco, "237");
      QTest::keyClick(banco, Qt::Key_Tab);
      QTest::mouseClick(arquivo, Qt::LeftButton);
      QTest::keyClicks(arquivo, file);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // the read pass
      (void)QTest::qWaitFor([grid] { return grid->model()->rowCount() > 0; }, 10000);
      // Lets pending layout events run, so that the column widths and the scroll bar are measured
      // as they settle after the read.
      QApplication::processEvents();
      rows = grid->model()->rowCount();
      QHeaderView* header = grid->horizontalHeader();
      columns = header->count();
      // A visible bar whose maximum is 0 has nothing to scroll and does not count.
      scrolls = grid->horizontalScrollBar()->isVisible() && grid->horizontalScrollBar()->maximum() > 0;
      // Right edge of the last column in viewport coordinates: starting at 900 with a width of 120
      // it ends at 1020, which must not exceed the viewport's width.
      lastRight = header->sectionViewportPosition(columns - 1) + header->sectionSize(columns - 1);
      viewport = grid->viewport()->width();
      for (int c = 0; c < columns; ++c) {
        const QString text = grid->model()->index(0, c).data().toString();
        // Judged on the first row: the name is elided when its full text is wider than its column.
        // If no cell starts with it, elided stays false and the test fails.
        if (text.startsWith(QStringLiteral("Companhia Brasileira")))
          elided = header->sectionSize(c) < grid->fontMetrics().horizontalAdvance(text);
      }
    });
    QTest::mouseClick(Find<QToolButton>(host_, "sbtIncluir"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Checked first, since an empty grid would say nothing about how long names fit.
    QVERIFY(rows > 0);
    QCOMPARE(columns, 11);
    QVERIFY(!scrolls);
    QVERIFY2(lastRight <= viewport, qPrintable(QStringLiteral("last column ends at %1 of %2").arg(lastRight).arg(viewport)));
    QVERIFY(elided);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
