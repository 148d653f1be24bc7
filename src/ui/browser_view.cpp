/*
 * Builds the return browser's window content out of its form and registers view builders for two
 * screen codes. The view creates its root and binding first, because the helpers for menus,
 * toolbar and pages need the binding to tie form controls to the widgets they make. The parts then
 * stack from top to bottom: menu bar, toolbar, company row, tabs, navigator. The report callbacks
 * keep a reference to the form and read it when called, so the form has to outlive the view.
 */
#include "ui/browser_view.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/frm_retorno_cnab.h"
#include "platform/text.h"
#include "report/browser_report.h"
#include "ui/report_button.h"
#include "ui/filter_view.h"
#include "ui/icons.h"
#include "ui/generic_view.h"
#include "ui/qt_ui.h"
#include "ui/sem_retorno_view.h"
#include "ui/tab_out_of_panel.h"
#include "ui/view_parts.h"

namespace ui {

using namespace parts;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The form's menu items under "Opções"; a hidden one keeps its shortcut on the view.
void Menus(FormBinding& b, plat::TForm& form, QWidget* root, QVBoxLayout* outer) {
  auto* bar = new QMenuBar(root);
  auto* menu = bar->addMenu(QStringLiteral("&Opções"));
  for (plat::TMenuItem* item : form.MenuItems()) {
    auto* action = new QAction(root);
    b.Menu(*item, action);
    root->addAction(action);
    // Visibility is read once, while the menu is built: nothing here adds an item that turns
    // visible later.
    if (item->Visible()) menu->addAction(action);
  }
  // A layout puts its menu bar above its contents and outside its margins, so the bar spans the
  // full width.
  outer->setMenuBar(bar);
}

QToolButton* ReturnReportButton(Cli_pag00200::TfrmRetornoCNAB& f, QWidget* parent) {
  ReportSource source;
  source.available = [&f] { return report::HasSelectedReturn(f); };
  source.build = [&f] { return report::ReportOfSelectedReturn(f); };
  source.suggestedName = [&f] {
    // Put together at call time from the record then current: number 123 suggests
    // "retorno-123.pdf".
    return "retorno-" + plat::AllTrim(f.cdsCnabPag.FieldByName("NRCNABPAG").AsString()) + ".pdf";
  };
  return ReportButton(std::move(source), f.cdsCnabPag, parent);
}

QWidget* Toolbar(FormBinding& b, Cli_pag00200::TfrmRetornoCNAB& f, QWidget* parent) {
  auto* bar = new QFrame(parent);
  bar->setFrameShape(QFrame::StyledPanel);
  b.Container(f.panBotoes, bar);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(4, 2, 4, 2);
  QWidget* filtro = nullptr;
  // The order of this list is the order on screen. The filter button's widget is picked out by
  // address, because AddBrowserExtras needs it after the loop.
  for (plat::TSpeedButton* s : {&f.sbtIncluir, &f.sbtAlterar, &f.sbtExcluir, &f.sbtConfirmar, &f.sbtCancelar,
                                &f.sbtProcurar, &f.sbtVerificar, &f.sbtFiltro}) {
    QWidget* w = Tool(b, *s, Q(s->Hint()), bar);
    h->addWidget(w);
    if (s == &f.sbtFiltro) filtro = w;
  }
  h->addWidget(ReturnReportButton(f, bar));
  AddBrowserExtras(f, filtro, h);  // Sem retorno…, Exportar…
  // The stretch takes the spare width, which pushes the exit button to the right edge.
  h->addStretch(1);
  h->addWidget(Tool(b, f.sbtSair, Q(f.sbtSair.Hint()), bar));
  return bar;
}

// Lays the record out on a grid whose column 3 takes the spare width, so fields spanning into it
// grow with the window: the operator's name covers columns 2 and 3. The page has no parent until
// addTab takes it over.
QWidget* RecordPage(FormBinding& b, Cli_pag00200::TfrmRetornoCNAB& f) {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  g->addWidget(Label(b, f.lblDtCnab, page), 0, 0);
  g->addWidget(Edit(b, f.medDtCnab, page, 22), 0, 1, 1, 2);
  g->addWidget(Label(b, f.lblOperador, page), 1, 0);
  g->addWidget(Edit(b, f.dbeCdOperador, page, 12), 1, 1);
  g->addWidget(Edit(b, f.dbeNmOperador, page), 1, 2, 1, 2);
  g->addWidget(Label(b, f.lblArquivo, page), 2, 0);
  g->addWidget(Edit(b, f.dbeArquivo, page), 2, 1, 1, 3);
  g->addWidget(Tool(b, f.btnArquivo, QStringLiteral("..."), page), 2, 4);
  g->addWidget(Label(b, f.lblBanco, page), 3, 0);
  g->addWidget(Edit(b, f.dbeCdBanco, page, 3), 3, 1);
  // The look-up button and the bank's name share columns 2 and 3 through a layout of their own,
  // with the name taking what the button leaves.
  auto* banco = new QHBoxLayout;
  banco->addWidget(Tool(b, f.btnBanco, QStringLiteral("..."), page));
  banco->addWidget(Edit(b, f.dbeNmBanco, page), 1);
  g->addLayout(banco, 3, 2, 1, 2);
  g->setColumnStretch(3, 1);
  // The empty row 4 takes the spare height and keeps the fields together at the top.
  g->setRowStretch(4, 1);
  return page;
}

}  // namespace

QWidget* BuildBrowserView(Cli_pag00200::TfrmRetornoCNAB& f, FormBinding*& binding, QWidget* parent) {
  auto* root = new QWidget(parent);
  // A child of the root, so it is deleted with the view; the caller gets the pointer but must not
  // delete it separately.
  binding = new FormBinding(f, root);
  FormBinding& b = *binding;
  auto* outer = new QVBoxLayout(root);
  outer->setContentsMargins(4, 4, 4, 4);
  Menus(b, f, root, outer);
  outer->addWidget(Toolbar(b, f, root));

  auto* empresa = new QFrame(root);
  // Binding the frame covers the whole row, since Qt disables and hides child widgets along with
  // their parent.
  b.Container(f.panEmpresa, empresa);
  auto* e = new QHBoxLayout(empresa);
  e->setContentsMargins(2, 2, 2, 2);
  e->addWidget(Label(b, f.lblEmpresa, empresa));
  e->addWidget(Edit(b, f.medCdEmpresa, empresa, 2));
  e->addWidget(Tool(b, f.btpEmpresa, QStringLiteral("..."), empresa));
  e->addWidget(Edit(b, f.edtNmEmpresa, empresa), 1);
  outer->addWidget(empresa);

  // Pages in the page control's order: the binding matches them by index.
  auto* tabs = new QTabWidget(root);
  auto* lista = new QWidget;
  auto* l = new QVBoxLayout(lista);
  l->addWidget(Grid(b, f.dbgPadrao, lista));
  tabs->addTab(lista, Q(f.tshFolhaDados.Caption()));
  tabs->addTab(RecordPage(b, f), Q(f.tshFormulario.Caption()));
  auto* boletos = new QSplitter(Qt::Vertical);
  // A splitter takes in widgets created as its children, in order of creation. DBGrid2 is
  // therefore index 0 and DBGrid1 index 1, which the stretch factors of 3 and 1 below rely on.
  Grid(b, f.DBGrid2, boletos);
  Grid(b, f.DBGrid1, boletos);
  boletos->setStretchFactor(0, 3);
  boletos->setStretchFactor(1, 1);
  tabs->addTab(boletos, Q(f.tshBoletos.Caption()));
  // Bound only after the three tabs are in, since the match is by index.
  b.Pages(f.pgcPadrao, tabs);
  // A click on a tab first takes the keyboard focus off the page that goes: Qt would
  // hand it on along the focus chain, up to the company code, whose entry empties the list.
  tabs->setFocusPolicy(Qt::StrongFocus);
  // tabBarClicked is emitted on the press, before the current page changes; currentChanged would
  // come too late, with the old page already hidden.
  QObject::connect(tabs->tabBar(), &QTabBar::tabBarClicked, tabs, [tabs] { tabs->setFocus(Qt::MouseFocusReason); });
  outer->addWidget(tabs, 1);
  TabOutOfPanel(empresa, f.dbgPadrao, tabs);

  auto* nav = new QFrame(root);
  b.Container(f.panNavegador, nav);
  auto* n = new QHBoxLayout(nav);
  n->setContentsMargins(2, 2, 2, 2);
  // Indexes 0 to 3 stand for first, prior, next and last; texts, icons and the arguments of
  // Navigator must keep that order.
  QToolButton* buttons[4];
  const char* texts[] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    buttons[i] = new QToolButton(nav);
    buttons[i]->setText(QString::fromLatin1(texts[i]));
    buttons[i]->setIcon(NavigatorIcon(i));
    buttons[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    n->addWidget(buttons[i]);
  }
  b.Navigator(f.dbnPadrao, buttons[0], buttons[1], buttons[2], buttons[3]);
  n->addWidget(Label(b, f.dbtNome, nav), 1);
  outer->addWidget(nav);
  return root;
}

void RegisterBrowserViews() {
  RegisterScreenView("PAG00200", [](plat::TForm& form, FormBinding*& binding, QWidget* parent) -> QWidget* {
    // The pointer form of the cast gives null for another type instead of throwing, and the
    // generic view then takes over.
    auto* browser = dynamic_cast<Cli_pag00200::TfrmRetornoCNAB*>(&form);
    return browser ? BuildBrowserView(*browser, binding, parent) : BuildGenericView(form, binding, parent);
  });
  RegisterScreenView("PAG00201", [](plat::TForm& form, FormBinding*& binding, QWidget* parent) -> QWidget* {
    auto* filter = dynamic_cast<Cli_pag00201::TfrmFiltroRetornoCNAB*>(&form);
    return filter ? BuildFilterView(*filter, binding, parent) : BuildGenericView(form, binding, parent);
  });
}

}  // namespace ui
