/*
 * Exports record sets to a spreadsheet file from a button. A click asks for the file name, takes
 * the format from it, collects the sheets and writes them under an hourglass cursor, with failures
 * shown in a message box. Helpers describe a grid as a sheet and keep one widget's enabled state
 * in step with another's.
 */
#include "ui/export_ui.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QToolButton>

#include "platform/controls/data_source.h"
#include "platform/controls/grid.h"
#include "platform/ui.h"

namespace ui {

namespace {

// One chooser for the whole program, created on first use. While it is empty it tests false, and
// AskFile opens the real dialog.
SaveChooser& Chooser() {
  static SaveChooser chooser;
  return chooser;
}

QString AskFile(QWidget* parent, const QString& suggested) {
  if (Chooser()) return Chooser()(parent, suggested);
  const QString xlsx = QStringLiteral("Planilha do Excel (*.xlsx)"), csv = QStringLiteral("Texto CSV (*.csv)");
  QString selected = xlsx;
  // `selected` goes in as the preselected filter and comes back as the one chosen: "lista" typed
  // under the CSV filter becomes "lista.csv".
  QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportar"),
                                              QDir::home().filePath(suggested + QStringLiteral(".xlsx")),
                                              xlsx + QStringLiteral(";;") + csv, &selected);
  // A name typed without its extension takes the kind chosen in the dialog.
  if (!file.isEmpty() && !plat::ExportFormatOf(file.toStdString()))
    file += selected == csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
  return file;
}

// Watches the source through an event filter. Qt also sends EnabledChange when a parent's state
// changes the widget's own, so disabling a surrounding panel is followed too. The follower owns
// this object, so the filter goes away with it.
class EnabledFollower : public QObject {
 public:
  EnabledFollower(QWidget* source, QWidget* follower) : QObject(follower), follower_(follower) {
    source->installEventFilter(this);
    // Events tell only of later changes, so the present state is copied first.
    follower->setEnabled(source->isEnabled());
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange) follower_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    return false;
  }

 private:
  QWidget* follower_;
};

}  // namespace

void SetSaveChooser(SaveChooser chooser) { Chooser() = std::move(chooser); }

QToolButton* ExportButton(QWidget* parent, ExportSheets sheets, std::function<QString()> suggested) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("Exportar…"));
  button->setToolTip(QStringLiteral("Exportar para planilha (XLSX ou CSV)"));
  button->setObjectName(QStringLiteral("btnExportar"));
  QObject::connect(button, &QToolButton::clicked, button, [button, sheets = std::move(sheets), suggested] {
    const QString file = AskFile(button->window(), suggested());
    if (file.isEmpty()) return;
    // A replaced chooser's answer skips the extension step in AskFile, so the format may still be
    // unknown here; XLSX is used then.
    const auto format = plat::ExportFormatOf(file.toStdString()).value_or(plat::ExportFormat::Xlsx);
    // A 100,000-payment review takes a few seconds: the cursor says so.
    plat::CurrentUi().SetHourglass(true);
    try {
      // Collected at click time and inside the try, so a failure while gathering the sheets is
      // reported like one while writing.
      plat::ExportSheets(file.toStdString(), format, sheets());
      plat::CurrentUi().SetHourglass(false);
    } catch (const std::exception& e) {
      // Reset before the box opens, as the box waits for an answer.
      plat::CurrentUi().SetHourglass(false);
      plat::CurrentUi().MessageDlg(e.what(), plat::MsgType::Error, {plat::MsgButton::Ok});
    }
  });
  return button;
}

// A grid without a data source gives a sheet with a null set.
plat::ExportSheet GridSheet(const std::string& name, const plat::TDBGrid& grid, bool everyRow) {
  plat::ExportSheet sheet{name, grid.DataSource ? grid.DataSource->DataSet() : nullptr, {}, everyRow};
  for (const auto& c : grid.VisibleColumns()) sheet.columns.push_back(c.fieldName);
  return sheet;
}

void FollowEnabled(QWidget* source, QWidget* follower) { new EnabledFollower(source, follower); }

}  // namespace ui
