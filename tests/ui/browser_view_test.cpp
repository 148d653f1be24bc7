// The browser's and the filter's Qt views on the real screens and a live server
// (offscreen platform): a company typed and left, the returns listed, the payables page
// with its right-aligned amounts, and the filter's groups and weekday fields.
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/frm_retorno_cnab.h"
#include "browser_world.h"
#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "package/units.h"
#include "platform/controls/scripted_ui.h"
#include "platform/errors.h"
#include "ui/browser_view.h"
#include "ui/filter_view.h"
#include "ui/package_ui.h"

// The next modal dialog that opens is noted by its title and handled as the operator
// would: closed, unless a step is given.
void OnNextModal(QStringList& titles, std::function<void(QWidget*)> step = {}) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, &titles, step] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->deleteLater();
      titles << modal->windowTitle();
      if (step) step(modal);
      else modal->close();
    }
  });
  timer->start(20);
}

class BrowserViewTest : public QObject {
  Q_OBJECT

 private slots:
  void theBrowserListsTheCompanysReturnsAndTheirPayables() {
    plat::ScopedScriptedUi script;
    browsertest::World world;
    auto p = world.Bradesco(2);
    const std::string nr = world.Import({{p[0], "90"}, {p[1], "20"}}, browsertest::Today(10, 0));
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
      auto* nome = qobject_cast<QLineEdit*>(binding->WidgetOf(&b.edtNmEmpresa));
      auto* lista = qobject_cast<QTableView*>(binding->WidgetOf(&b.dbgPadrao));
      auto* boletos = qobject_cast<QTableView*>(binding->WidgetOf(&b.DBGrid2));
      auto* tabs = qobject_cast<QTabWidget*>(binding->WidgetOf(&b.pgcPadrao));
      auto* filtro = qobject_cast<QToolButton*>(binding->WidgetOf(&b.sbtFiltro));
      QVERIFY(empresa && nome && lista && boletos && tabs && filtro);
      QTRY_VERIFY(empresa->hasFocus());
      QVERIFY(!filtro->isEnabled());

      QTest::keyClicks(empresa, "01");
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // out of the company panel
      QTRY_COMPARE(b.ActiveControl(), static_cast<plat::TControl*>(&b.dbgPadrao));
      QCOMPARE(nome->text(), QStringLiteral("Comercial Exemplo Ltda"));
      QCOMPARE(lista->model()->rowCount(), 1);
      QCOMPARE(lista->model()->index(0, 0).data().toString(), QString::fromStdString(nr));
      QVERIFY(filtro->isEnabled());

      // The operator clicks the tab: the list must survive the focus leaving its page.
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
      QTRY_VERIFY(b.tshBoletos.IsActive());
      QCOMPARE(b.cdsCnabPag.RecordCount(), 1);
      QCOMPARE(boletos->model()->rowCount(), 2);
      const int valor = 3;
      QCOMPARE(boletos->model()->headerData(valor, Qt::Horizontal).toString(), QStringLiteral("Vr. Líquido"));
      const auto align = boletos->model()->index(0, valor).data(Qt::TextAlignmentRole).toInt();
      QVERIFY(align & Qt::AlignRight);
      QCOMPARE(boletos->model()->index(0, 5).data().toString(), QStringLiteral("Baixado via CNAB"));

      // Every column fits its title and its texts (the last one stretches over the rest).
      QHeaderView* header = boletos->horizontalHeader();
      for (int c = 0; c + 1 < boletos->model()->columnCount(); ++c) {
        const int need = std::max(header->fontMetrics().horizontalAdvance(boletos->model()->headerData(c, Qt::Horizontal).toString()),
                                  boletos->fontMetrics().horizontalAdvance(boletos->model()->index(0, c).data().toString()));
        QVERIFY2(header->sectionSize(c) > need, qPrintable(boletos->model()->headerData(c, Qt::Horizontal).toString()));
      }
      // A click on a title sorts by it, twice the other way round; the selected payable
      // is the one shown selected.
      const auto click = [header](int c) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(c) + 5, 5));
      };
      click(5);
      const QString first = boletos->model()->index(0, 5).data().toString();
      click(5);
      QCOMPARE(boletos->model()->index(1, 5).data().toString(), first);
      QVERIFY(boletos->model()->index(0, 5).data().toString() != first);
      const int paid = first == QStringLiteral("Baixado via CNAB") ? 1 : 0;  // its row now
      QTest::mouseClick(boletos->viewport(), Qt::LeftButton, {}, boletos->visualRect(boletos->model()->index(paid, 0)).center());
      QTRY_COMPARE(b.cdsBoletPagar.FieldByName("IDSITUCNABP").AsString(), std::string("90"));
      // A width the operator set stays through a reload.
      header->resizeSection(1, 300);
      plat::RunEvent([&] { b.Atualiza_Boletos(); });
      QCOMPARE(header->sectionSize(1), 300);
    }
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
  }

  // The start of a day in the host's MDI window: the default filter finds nothing. Clicks
  // on the toolbar must still open the import and the filter, and "Procurar" follows what
  // the list holds.
  void anEmptyListLeavesTheToolbarWorkingForTheMouse() {
    plat::ScopedScriptedUi script;
    browsertest::World world;
    QMainWindow host;
    auto* mdi = new QMdiArea(&host);
    host.setCentralWidget(mdi);
    host.resize(1200, 760);
    host.show();
    QApplication::setActiveWindow(&host);
    ui::InstallPackageUi(mdi, "");
    pkg::StartPackage();
    pkg::IniProc();
    {
      const auto find = [&host](const char* name) { return host.findChild<QWidget*>(QString::fromLatin1(name)); };
      auto* empresa = qobject_cast<QLineEdit*>(find("medCdEmpresa"));
      auto* lista = qobject_cast<QTableView*>(find("dbgPadrao"));
      auto* incluir = qobject_cast<QToolButton*>(find("sbtIncluir"));
      auto* filtro = qobject_cast<QToolButton*>(find("sbtFiltro"));
      auto* procurar = qobject_cast<QToolButton*>(find("sbtProcurar"));
      QVERIFY(empresa && lista && incluir && filtro && procurar);
      QTRY_VERIFY(empresa->hasFocus());
      QTest::keyClicks(empresa, "01");
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      QTRY_VERIFY(incluir->isEnabled());
      QCOMPARE(lista->model()->rowCount(), 0);
      QVERIFY(!procurar->isEnabled());

      QStringList opened;
      for (QToolButton* button : {incluir, filtro}) {
        OnNextModal(opened);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(opened.size(), button == incluir ? 1 : 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(incluir->isEnabled() && filtro->isEnabled());
      }
      QCOMPARE(opened, (QStringList{QStringLiteral("Importar Retorno CNAB"), QStringLiteral("Filtro de Retornos")}));
      QVERIFY(!empresa->hasFocus());

      // A return imported meanwhile: "Atualizar" lists it and the search becomes possible.
      auto p = world.Bradesco(1);
      world.Import({{p[0], "90"}}, browsertest::Today(9, 0));
      QTest::mouseClick(qobject_cast<QToolButton*>(find("sbtVerificar")), Qt::LeftButton);
      QTRY_COMPARE(lista->model()->rowCount(), 1);
      QVERIFY(procurar->isEnabled());

      // A confirmed filter that finds nothing keeps the focus off the company too.
      OnNextModal(opened, [](QWidget* filter) {
        auto* numero = filter->findChild<QLineEdit*>(QStringLiteral("medNrRetorno"));
        QTest::keyClicks(numero, "999");
        QTest::mouseClick(filter->findChild<QToolButton*>(QStringLiteral("sbtConfirma")), Qt::LeftButton);
      });
      QTest::mouseClick(filtro, Qt::LeftButton);
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QCOMPARE(lista->model()->rowCount(), 0);
      QCOMPARE(opened.size(), 3);
      QVERIFY(!empresa->hasFocus());
      OnNextModal(opened);
      QTest::mouseClick(incluir, Qt::LeftButton);
      QTRY_COMPARE(opened.size(), 4);
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QVERIFY(incluir->isEnabled() && filtro->isEnabled());
    }
    mdi->closeAllSubWindows();
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
    ui::UninstallPackageUi();
  }

  void theFilterShowsItsGroupsAndWeekdays() {
    plat::ScopedScriptedUi script;
    browsertest::World world;
    pkg::StartPackage();
    pkg::IniProc();
    Cli_pag00201::CriaFiltroRetornoCNAB("CRIA");
    auto& f = *Cli_pag00201::frmFiltroRetornoCNAB;
    f.SetCamposFiltro();
    {
      ui::FormBinding* binding = nullptr;
      std::unique_ptr<QWidget> view(ui::BuildFilterView(f, binding));
      view->show();
      QApplication::setActiveWindow(view.get());
      auto* de = qobject_cast<QLineEdit*>(binding->WidgetOf(&f.depDtIniVen));
      auto* semana = qobject_cast<QLineEdit*>(binding->WidgetOf(&f.edtNmDiaSemIni));
      auto* lista = qobject_cast<QRadioButton*>(binding->WidgetOf(&f.rbtListaOper));
      auto* picker = qobject_cast<QToolButton*>(binding->WidgetOf(&f.btpOperador));
      QVERIFY(de && semana && lista && picker);
      QCOMPARE(de->text(), QString::fromStdString(f.depDtIniVen.Text()));
      QVERIFY(!semana->text().isEmpty());
      QVERIFY(!picker->isEnabled());
      QTest::mouseClick(lista, Qt::LeftButton);
      QTRY_VERIFY(picker->isEnabled());
      f.depDtIniVen.SetText("10/05/2026");
      QCOMPARE(semana->text(), QStringLiteral("domingo"));

      // Pasting obeys the keys' rules: no minus, digits and one comma only.
      auto* valor = qobject_cast<QLineEdit*>(binding->WidgetOf(&f.nedVrLiqIni));
      QApplication::clipboard()->setText(QStringLiteral("-1a2,345"));
      valor->selectAll();
      QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(valor->text(), QStringLiteral("12,34"));
      QCOMPARE(f.nedVrLiqIni.Text(), std::string("12,34"));
    }
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
  }
};

QTEST_MAIN(BrowserViewTest)
#include "browser_view_test.moc"
