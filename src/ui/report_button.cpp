/*
 * Builds a tool button whose menu either prints a report or writes it to a PDF; each click builds
 * the report afresh through the caller's callbacks. A listener owned by the button keeps its
 * enabled state in step with the watched record set, folding a burst of notices into one check on
 * a later turn of the event loop. Both actions stop quietly when the build yields nothing or the
 * user cancels the dialog.
 */
#include "ui/report_button.h"

#include <QFileDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <optional>

#include "platform/errors.h"
#include "platform/ui.h"
#include "report/report_pdf.h"
#include "ui/icons.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The result is written from inside RunEvent, so a build that ends the operation leaves the
// optional empty, and the callers take that as nothing to print or save.
std::optional<report::ReturnReport> Build(const ReportSource& source) {
  std::optional<report::ReturnReport> r;
  plat::RunEvent([&] { r = source.build(); });
  return r;
}

// Keeps the button's enabled state on what the source says, after each change of the set.
class Watch final : public QObject, private plat::DataSetListener {
 public:
  Watch(QToolButton* button, std::function<bool()> available, plat::RecordSet& set)
      : QObject(button), button_(button), available_(std::move(available)), set_(&set) {
    set_->AddListener(this);
    Update();
  }
  ~Watch() override {
    // OnDestroyed clears set_, so a set that went away first is not touched here.
    if (set_) set_->RemoveListener(this);
  }

 private:
  void OnReset(plat::RecordSet&) override { Later(); }
  void OnScroll(plat::RecordSet&) override { Later(); }
  void OnStateChange(plat::RecordSet&) override { Later(); }
  void OnDestroyed(plat::RecordSet&) override { set_ = nullptr; }
  void Later() {
    // A notice that comes while a check is queued adds nothing: three scrolls in a row give one
    // timer and one call of available_.
    if (pending_) return;
    pending_ = true;
    // This object is the timer's context, so a queued check is dropped if the button, and the
    // Watch with it, is deleted first.
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      Update();
    });
  }
  void Update() {
    if (set_) button_->setEnabled(available_());
  }

  QToolButton* button_;
  std::function<bool()> available_;
  plat::RecordSet* set_;
  bool pending_ = false;
};

}  // namespace

QToolButton* ReportButton(ReportSource source, plat::RecordSet& watched, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("btnRelatorio"));
  button->setText(Q(report::Msg("RELATORIO")));
  button->setAutoRaise(true);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(button);
  QAction* print = menu->addAction(Q(report::Msg("IMPRIMIR")));
  print->setObjectName(QStringLiteral("actImprimir"));
  QAction* pdf = menu->addAction(Q(report::Msg("SALVAR_PDF")));
  pdf->setObjectName(QStringLiteral("actSalvarPdf"));
  button->setMenu(menu);

  QObject::connect(print, &QAction::triggered, button, [button, source] {
    const auto r = Build(source);
    if (!r) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report::ReportPageLayout());
    printer.setDocName(Q(r->titulo));
    QPrintDialog dialog(&printer, button->window());
    if (dialog.exec() != QDialog::Accepted) return;
    report::PaintReport(printer, *r);
  });
  QObject::connect(pdf, &QAction::triggered, button, [button, source] {
    const auto r = Build(source);
    if (!r) return;
    const QString path = QFileDialog::getSaveFileName(button->window(), Q(report::Msg("SALVAR_PDF")),
                                                      Q(source.suggestedName()), Q(report::Msg("FILTRO_PDF")));
    if (path.isEmpty()) return;
    if (const std::string problem = report::WriteReportPdf(path.toStdString(), *r); !problem.empty())
      plat::CurrentUi().MessageDlg(problem, plat::MsgType::Error, {plat::MsgButton::Ok});
  });
  // The button owns the Watch as its QObject parent, so the pointer need not be kept. Both lambdas
  // already hold their own copies of source, so available can be moved out here.
  new Watch(button, std::move(source.available), watched);
  return button;
}

}  // namespace ui
