// The browser's and the filter's Qt views on the real screens and a live server
// (offscreen platform): a company typed and left, the returns listed, the payables page
// with its right-aligned amounts, and the filter's groups and weekday fields.
#include <QApplication>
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
#include "ui/browser_view.h"
#include "ui/filter_view.h"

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
    }
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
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
    }
    pkg::FinishPackage();
    Cli_pag00201::LiberaFiltroRetornoCNAB();
  }
};

QTEST_MAIN(BrowserViewTest)
#include "browser_view_test.moc"
