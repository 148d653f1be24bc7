/*
 * Builds the Qt widgets of the import form and ties them to the form's controls through one
 * FormBinding, panel by panel from the top: selection, return grids, progress, buttons. The form
 * keeps the data and the commands, the widgets show them. RegisterImportView files the builder
 * under the screen code, and the UI takes it from there when it builds that form's view.
 */
#include "ui/import_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "import/frm_importa_cnab.h"
#include "report/review_report.h"
#include "ui/export_ui.h"
#include "ui/fill_column.h"
#include "ui/generic_view.h"
#include "ui/qt_ui.h"
#include "ui/report_button.h"
#include "ui/situation_bar.h"
#include "ui/view_parts.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

using parts::Edit;
using parts::Grid;
using parts::Label;
using parts::Tool;

// The lambdas hold a reference to the form and read it when they are called, so data and file name
// are those of that moment and the form must outlive the button. A file named "RET01.TXT" suggests
// "RET01.TXT-relatorio.pdf": the old extension stays.
QToolButton* ReviewReportButton(Cli_pag00202::TfrmImportaCNAB& f, QWidget* parent) {
  ReportSource source;
  // Active comes first so that a closed set is not asked for its count; an open set without
  // records offers no report either.
  source.available = [&f] { return f.cdsRetorno.Active() && f.cdsRetorno.RecordCount() > 0; };
  source.build = [&f] { return report::ReportOfReview(f); };
  source.suggestedName = [&f] { return f.medArquivo.Text() + "-relatorio.pdf"; };
  return ReportButton(std::move(source), f.cdsRetorno, parent);
}

}  // namespace

QWidget* BuildImportView(Cli_pag00202::TfrmImportaCNAB& f, FormBinding*& binding, QWidget* parent) {
  auto* root = new QWidget(parent);
  // Handed out through the reference parameter and made before the panels, since each helper below
  // needs it. As a child of root it goes when the view goes.
  binding = new FormBinding(f, root);
  FormBinding& b = *binding;
  auto* outer = new QVBoxLayout(root);

  auto* filtro = new QFrame(root);
  filtro->setFrameShape(QFrame::StyledPanel);
  b.Container(f.panFiltro, filtro);
  auto* g = new QGridLayout(filtro);
  g->addWidget(Label(b, f.lblEmpresa, filtro), 0, 0);
  g->addWidget(Edit(b, f.medCdEmpresa, filtro, 2), 0, 1);
  g->addWidget(Edit(b, f.edtNmEmpresa, filtro), 0, 2, 1, 2);
  g->addWidget(Label(b, f.lblBanco, filtro), 1, 0);
  g->addWidget(Edit(b, f.medCdBanco, filtro, 3), 1, 1);
  auto* banco = new QHBoxLayout;
  banco->addWidget(Tool(b, f.btnBanco, QStringLiteral("..."), filtro));
  banco->addWidget(Edit(b, f.medNmBanco, filtro), 1);
  g->addLayout(banco, 1, 2, 1, 2);
  g->addWidget(Label(b, f.lblArquivo, filtro), 2, 0);
  g->addWidget(Edit(b, f.medArquivo, filtro), 2, 1, 1, 2);
  g->addWidget(Tool(b, f.btnArquivo, QStringLiteral("..."), filtro), 2, 3);
  // Bound like the other edits but placed in no layout: if shown, it would lie over the frame's
  // top left corner.
  Edit(b, f.edtDataArq, filtro)->hide();  // the file's date, kept for the reversal
  // The third column takes the spare width, so the codes and the file button keep their size while
  // names and path grow.
  g->setColumnStretch(2, 1);
  outer->addWidget(filtro);

  auto* retorno = new QWidget(root);
  b.Container(f.panRetorno, retorno);
  auto* r = new QVBoxLayout(retorno);
  r->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout;
  tools->addWidget(Tool(b, f.sbtProcurar, Q(f.sbtProcurar.Hint()), retorno));
  tools->addWidget(ReviewReportButton(f, retorno));
  tools->addStretch(1);
  r->addLayout(tools);
  r->addWidget(new SituationBar(f.cdsRetorno, retorno));
  QTableView* payables = Grid(b, f.dsgRetorno, retorno);
  FillWithColumn(payables, "NMRAZSOCFORN");  // long supplier names are elided, not scrolled to
  // Stretch 3 here against 1 for the problems grid: of 400 pixels to share, about 300 go to the
  // payables.
  r->addWidget(payables, 3);
  r->addWidget(Label(b, f.lblOcorrencias, retorno));
  r->addWidget(Grid(b, f.dbgErro, retorno), 1);
  outer->addWidget(retorno, 1);

  auto* progresso = new QWidget(root);
  b.Container(f.panProgresso, progresso);
  auto* p = new QHBoxLayout(progresso);
  p->addWidget(Label(b, f.lblStatus, progresso));
  auto* gauge = new QProgressBar(progresso);
  b.Gauge(f.gauStatus, gauge);
  p->addWidget(gauge, 1);
  outer->addWidget(progresso);

  auto* botoes = new QFrame(root);
  botoes->setFrameShape(QFrame::StyledPanel);
  b.Container(f.panBotoes, botoes);
  auto* k = new QHBoxLayout(botoes);
  QWidget* geraLog = Tool(b, f.sbtGeraLog, Q(f.sbtGeraLog.Hint()), botoes);
  k->addWidget(geraLog);
  // The review grid and every problem of the file, once a read pass gave them.
  auto* exportar = ExportButton(
      botoes, [&f] { return std::vector<plat::ExportSheet>{GridSheet("Boletos", f.dsgRetorno), GridSheet("Problemas", f.dbgErro, true)}; },
      [] { return QStringLiteral("revisao-retorno"); });
  FollowEnabled(geraLog, exportar);
  k->addWidget(exportar);
  k->addStretch(1);
  k->addWidget(Tool(b, f.sbtConfirma, Q(f.sbtConfirma.Hint()), botoes));
  k->addWidget(Tool(b, f.sbtCancel, Q(f.sbtCancel.Hint()), botoes));
  outer->addWidget(botoes);
  return root;
}

void RegisterImportView() {
  RegisterScreenView("PAG00202", [](plat::TForm& form, FormBinding*& binding, QWidget* parent) -> QWidget* {
    // A form that carries this code but is of another class gets the generic view instead of a
    // null dereference.
    auto* dialog = dynamic_cast<Cli_pag00202::TfrmImportaCNAB*>(&form);
    return dialog ? BuildImportView(*dialog, binding, parent) : BuildGenericView(form, binding, parent);
  });
}

}  // namespace ui
