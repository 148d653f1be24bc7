/*
 * Builds the filter dialog's widgets by hand over a form that already owns the controls.
 * BuildFilterView makes the FormBinding first, because the helpers that create a group, edit,
 * button or label take it together with the control the widget stands for. The toolbar and the
 * keyboard actions come next, then the two tab pages, where Choice repeats one pattern for the
 * four groups with a picker. The page control is bound and the summaries are hooked up last, once
 * both pages are complete.
 */
#include "ui/filter_view.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "browser/frm_filtro_retorno_cnab.h"
#include "ui/page_sizing.h"
#include "ui/pick_summary.h"
#include "ui/view_parts.h"

namespace ui {

using namespace parts;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QGroupBox* Group(FormBinding& b, plat::TGroupBox& g, QWidget* parent) {
  auto* w = new QGroupBox(Q(g.Caption()), parent);
  b.Container(g, w);
  return w;
}

// What a group's picker chooses from: its working list and the set that names the keys.
struct Picks {
  // References, so the caller's own list and record set reach PickSummary and Picks copies
  // neither.
  const std::string& list;
  plat::RecordSet& names;
  const char* keyField;
  const char* nameField;
};

// "Todos" / "Lista", the picker of one group and what it holds.
QGroupBox* Choice(FormBinding& b, plat::TGroupBox& g, plat::TRadioButton& todos, plat::TRadioButton& lista,
                  plat::TControl& picker, const Picks& picks, QWidget* parent) {
  // The box is passed as parent for both radio buttons: Qt lets auto-exclusive buttons exclude
  // each other only among siblings, so each group keeps a choice of its own.
  auto* box = Group(b, g, parent);
  auto* h = new QHBoxLayout(box);
  h->addWidget(Radio(b, todos, box));
  h->addWidget(Radio(b, lista, box));
  QToolButton* button = Tool(b, picker, QStringLiteral("..."), box);
  h->addWidget(button);
  auto* summary = new PickSummary(picks.list, picks.names, picks.keyField, picks.nameField, button, box);
  // Derived from the group's name so that each summary can be found by itself: a group named
  // "grbOperador" gives "grbOperadorEscolhidos".
  summary->setObjectName(QString::fromStdString(g.Name()) + QStringLiteral("Escolhidos"));
  // Stretch 1 gives the summary the spare width; the radio buttons and the picker keep their own
  // size.
  h->addWidget(summary, 1);
  return box;
}

}  // namespace

QWidget* BuildFilterView(Cli_pag00201::TfrmFiltroRetornoCNAB& f, FormBinding*& binding, QWidget* parent) {
  auto* root = new QWidget(parent);
  // Assigned through the out parameter before any other widget exists, since every helper below
  // needs it.
  binding = new FormBinding(f, root);
  FormBinding& b = *binding;
  auto* outer = new QVBoxLayout(root);

  auto* bar = new QFrame(root);
  bar->setFrameShape(QFrame::StyledPanel);
  b.Container(f.panBotoes, bar);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(4, 2, 4, 2);
  QToolButton* confirma = nullptr;
  for (plat::TSpeedButton* s : {&f.sbtConfirma, &f.sbtCancela, &f.sbtLimpa, &f.btfSaveOpc, &f.btfLoadOpc}) {
    QToolButton* button = Tool(b, *s, Q(s->Hint()), bar);
    // Remembered for the Ctrl+Enter action further down. The list above contains sbtConfirma, so
    // the pointer is set when the loop ends.
    if (s == &f.sbtConfirma) confirma = button;
    h->addWidget(button);
  }
  // The stretch pushes the screen code label to the right edge.
  h->addStretch(1);
  h->addWidget(Label(b, f.lblCodTela, bar));
  outer->addWidget(bar);
  // The shortcut of the hidden "Limpar" item lives on the view.
  for (plat::TMenuItem* item : f.MenuItems()) {
    // Adding the action to the root is what makes its shortcut work, as no menu shows it here.
    auto* action = new QAction(root);
    b.Menu(*item, action);
    root->addAction(action);
  }
  // The toolbar takes no focus: Ctrl+Enter confirms from the keyboard, as in the import dialog.
  auto* confirmaKey = new QAction(root);
  // Qt tells the main Return key from the keypad's Enter, so both are listed.
  confirmaKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  // The shortcut fires while the focus is on the view or on any widget inside it, and not from
  // elsewhere in the window.
  confirmaKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The button is also the connection's context object: when it is destroyed the connection goes
  // with it, and the captured pointer is not used afterwards.
  QObject::connect(confirmaKey, &QAction::triggered, confirma, [confirma] {
    // click() already ignores a disabled button but not a hidden one, so visibility is tested too:
    // the key does nothing the operator could not do with the mouse.
    if (confirma->isEnabled() && confirma->isVisible()) confirma->click();
  });
  root->addAction(confirmaKey);

  auto* tabs = new QTabWidget(root);
  // Made without a parent; addTab below takes the page over.
  auto* retorno = new QWidget;
  auto* r = new QVBoxLayout(retorno);
  auto* datas = Group(b, f.grbDataVenc, retorno);
  auto* d = new QGridLayout(datas);
  d->addWidget(Label(b, f.lblDtIni, datas), 0, 0);
  d->addWidget(Edit(b, f.depDtIniVen, datas, 10), 0, 1);
  d->addWidget(Edit(b, f.edtNmDiaSemIni, datas), 0, 2);
  d->addWidget(Label(b, f.lblDtFin, datas), 1, 0);
  d->addWidget(Edit(b, f.depDtFinVen, datas, 10), 1, 1);
  d->addWidget(Edit(b, f.edtNmDiaSemFin, datas), 1, 2);
  // Column 3 holds nothing and takes the spare width, which keeps the labels, dates and weekday
  // names together on the left.
  d->setColumnStretch(3, 1);
  r->addWidget(datas);
  r->addWidget(Choice(b, f.grbOperador, f.rbtTodosOper, f.rbtListaOper, f.btpOperador,
                      {Cli_pag00201::ListaOperador, f.cdsOperador, "CDOPERADOR", "NMOPERADOR"}, retorno));
  auto* numero = Group(b, f.grbNrRetorno, retorno);
  auto* nl = new QHBoxLayout(numero);
  nl->addWidget(Edit(b, f.medNrRetorno, numero, 10));
  nl->addStretch(1);
  r->addWidget(numero);
  // Takes the spare height, so the groups stay at the top of the page.
  r->addStretch(1);
  tabs->addTab(retorno, Q(f.tshRetorno.Caption()));

  auto* boletos = new QWidget;
  auto* bl = new QHBoxLayout(boletos);
  auto* boleto = Group(b, f.grbDadosBoleto, boletos);
  auto* bv = new QVBoxLayout(boleto);
  auto* venc = Group(b, f.grbVencimento, boleto);
  auto* vl = new QHBoxLayout(venc);
  vl->addWidget(Edit(b, f.depDtVenIni, venc, 10));
  vl->addWidget(new QLabel(QStringLiteral("até"), venc));
  vl->addWidget(Edit(b, f.depDtVenFin, venc, 10));
  vl->addStretch(1);
  bv->addWidget(venc);
  bv->addWidget(Choice(b, f.grbFPag, f.rbtTFormPag, f.rbtFPag, f.btnPesqFPag,
                       {Cli_pag00201::ListaTpBaixa, f.cdsFormaPag, "CDTPBAIXAPAG", "NMTPBAIXAPAG"}, boleto));
  auto* valor = Group(b, f.grbVrLiq, boleto);
  auto* vr = new QHBoxLayout(valor);
  vr->addWidget(Edit(b, f.nedVrLiqIni, valor, 16));
  vr->addWidget(new QLabel(QStringLiteral("até"), valor));
  vr->addWidget(Edit(b, f.nedVrLiqFin, valor, 16));
  vr->addStretch(1);
  bv->addWidget(valor);
  bv->addStretch(1);
  bl->addWidget(boleto);
  auto* documento = Group(b, f.grbDadosDocumento, boletos);
  auto* dv = new QVBoxLayout(documento);
  dv->addWidget(Choice(b, f.grbFornecedor, f.rbtTForn, f.rbtListForn, f.btnListForn,
                       {Cli_pag00201::ListaFornecedor, f.cdsFornecedor, "CDFORNECED", "NMRAZSOCFORN"}, documento));
  dv->addWidget(Choice(b, f.grbBancBene, f.rbtTdsBancBene, f.rbtListBancBene, f.btnBancBenef,
                       {Cli_pag00201::ListaBancBene, f.cdsBancBene, "CDBANCO", "NMBANCO"}, documento));
  auto* nr = Group(b, f.grbNumero, documento);
  auto* nh = new QHBoxLayout(nr);
  nh->addWidget(Edit(b, f.medDocIni, nr, 7));
  nh->addWidget(new QLabel(QStringLiteral("até"), nr));
  nh->addWidget(Edit(b, f.medDocFin, nr, 7));
  nh->addStretch(1);
  dv->addWidget(nr);
  dv->addStretch(1);
  bl->addWidget(documento);
  tabs->addTab(boletos, Q(f.tshBoletos.Caption()));
  // Bound only now, when both pages have been added to the tab widget.
  b.Pages(f.pgcPadrao, tabs);
  SizeToCurrentPage(tabs);
  outer->addWidget(tabs, 1);
  // Comes last, when all four summaries are in the tree under the root.
  RefreshSummariesOnCommands(root);
  return root;
}

}  // namespace ui
