/*
 * Shows a modal dialog of the payables no return has answered, and adds two buttons to the
 * browser's toolbar: one opens that dialog, the other exports the list on the current page. The
 * dialog holds its own list object, made from the browser form. Its days and bank fields are
 * copied into the list's filter and the list is reloaded, once on opening and again on each click
 * of the refresh button. The grid, the total and the dialog's own export all work on that one
 * list.
 */
#include "ui/sem_retorno_view.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "browser/frm_retorno_cnab.h"
#include "browser/sem_retorno.h"
#include "platform/recordset/columns.h"
#include "ui/export_ui.h"
#include "ui/grid_model.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

class SemRetornoDialog : public QDialog {
 public:
  SemRetornoDialog(Cli_pag00200::TfrmRetornoCNAB& form, QWidget* parent) : QDialog(parent), list_(form) {
    setObjectName(QStringLiteral("dlgSemRetorno"));
    setWindowTitle(QStringLiteral("Boletos sem retorno — empresa ") + Q(form.medCdEmpresa.Text()) + QStringLiteral(" ") +
                   Q(form.edtNmEmpresa.Text()));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Enviados há mais de"), this));
    dias_ = new QSpinBox(this);
    dias_->setObjectName(QStringLiteral("spnDias"));
    // The range goes first: a spin box starts at 0 to 99 and would cut a larger value from the
    // list's filter down to 99.
    dias_->setRange(0, 3650);
    dias_->setValue(list_.filtro.dias);
    top->addWidget(dias_);
    top->addWidget(new QLabel(QStringLiteral("dia(s) sem retorno.   Banco:"), this));
    banco_ = new QLineEdit(this);
    banco_->setObjectName(QStringLiteral("edtBanco"));
    banco_->setMaxLength(3);
    banco_->setPlaceholderText(QStringLiteral("todos"));
    // The pattern takes none to three digits, so an empty field and a short code such as 1 are
    // both accepted; the text goes into the filter as typed.
    banco_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), banco_));
    banco_->setFixedWidth(banco_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    top->addWidget(banco_);
    auto* atualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    atualizar->setObjectName(QStringLiteral("btnAtualizar"));
    atualizar->setDefault(true);
    top->addWidget(atualizar);
    top->addStretch(1);
    // The sheet points at the list's own record set instead of a copy of the rows. The file name
    // reads the company code through a reference to the form, so the form must outlive the dialog.
    top->addWidget(ExportButton(this, [this] { return std::vector<plat::ExportSheet>{{"Sem retorno", &list_.cdsSemRetorno, {}}}; },
                                [&form] { return QStringLiteral("sem-retorno-empresa-") + Q(form.medCdEmpresa.Text()); }));
    outer->addLayout(top);

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("dbgSemRetorno"));
    grid->setModel(new RecordSetModel(list_.dbgSemRetorno, grid));
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(grid, 1);

    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblTotal"));
    outer->addWidget(total_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    connect(atualizar, &QPushButton::clicked, this, [this] { Atualiza(); });
    resize(1180, 440);
    // The first load comes last because Atualiza reads both fields and writes the total label,
    // which must exist by then.
    Atualiza();
  }

  // Copies the fields into the filter, reloads the list and rewrites the total line. With 30 days
  // and bank 237 the filter becomes {30, "237"}.
  void Atualiza() {
    list_.filtro = {dias_->value(), banco_->text().toStdString()};
    list_.Atualiza();
    // A set that is not open counts as zero rows, so RecordCount is asked only of an active one.
    const int n = list_.cdsSemRetorno.Active() ? list_.cdsSemRetorno.RecordCount() : 0;
    total_->setText(QString::number(n) + QStringLiteral(" boleto(s) sem retorno, total ") +
                    Q(plat::rs::FormatFloatPattern("#,##0.00", list_.Total())));
  }

 private:
  // Made in the initialiser list, before any widget, since the constructor's body already reads
  // the filter from it and hands its grid to the model.
  Cli_pag00200::TSemRetorno list_;
  QSpinBox* dias_;
  QLineEdit* banco_;
  QLabel* total_;
};

}  // namespace

// The dialog lives on the stack and exec blocks until it is closed. Its list goes with it, so each
// opening starts with a new filter and a new load.
void ShowSemRetorno(Cli_pag00200::TfrmRetornoCNAB& form, QWidget* parent) {
  SemRetornoDialog dialog(form, parent);
  dialog.exec();
}

void AddBrowserExtras(Cli_pag00200::TfrmRetornoCNAB& form, QWidget* filterButton, QHBoxLayout* toolbar) {
  QWidget* bar = filterButton->parentWidget();
  auto* pendentes = new QToolButton(bar);
  pendentes->setObjectName(QStringLiteral("btnSemRetorno"));
  pendentes->setText(QStringLiteral("Sem retorno…"));
  pendentes->setToolTip(QStringLiteral("Boletos enviados em remessa sem retorno do banco"));
  // The button is the connection's context, so the connection ends with it; the form is held by
  // reference and must live as long as the button.
  QObject::connect(pendentes, &QToolButton::clicked, pendentes, [&form, pendentes] { ShowSemRetorno(form, pendentes->window()); });
  // The list shown: the payables of the selected return on their page, else the returns.
  auto* exportar = ExportButton(
      bar,
      [&form] {
        // The active page is looked at when the sheet is asked for, not when the button is made,
        // so one button serves both lists. The file name below makes the same test, to agree with
        // the rows.
        if (form.pgcPadrao.ActivePage() == &form.tshBoletos) return std::vector<plat::ExportSheet>{GridSheet("Boletos", form.DBGrid2)};
        return std::vector<plat::ExportSheet>{GridSheet("Retornos", form.dbgPadrao)};
      },
      [&form] {
        return (form.pgcPadrao.ActivePage() == &form.tshBoletos ? QStringLiteral("boletos-empresa-")
                                                                 : QStringLiteral("retornos-empresa-")) +
               Q(form.medCdEmpresa.Text());
      });
  for (QWidget* w : {static_cast<QWidget*>(pendentes), static_cast<QWidget*>(exportar)}) {
    FollowEnabled(filterButton, w);
    toolbar->addWidget(w);
  }
}

}  // namespace ui
