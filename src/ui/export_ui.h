#pragma once
// The screens' "Exportar…": a save dialog, then the record sets shown into CSV or XLSX
// through the one exporter.
#include <functional>
#include <vector>

#include <QString>

#include "platform/export/export.h"

class QToolButton;
class QWidget;

namespace plat {
class TDBGrid;
}

namespace ui {

using ExportSheets = std::function<std::vector<plat::ExportSheet>()>;

// The file the operator chose, empty when cancelled; tests put in their own chooser.
using SaveChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
void SetSaveChooser(SaveChooser chooser);  // empty: the save dialog again

// A button "Exportar…" that asks for the file and writes `sheets()` into it; a failure is
// told in a message box and leaves any old file as it was. `suggested` names the file.
QToolButton* ExportButton(QWidget* parent, ExportSheets sheets, std::function<QString()> suggested);

// What a grid shows: its set and its visible columns, in order.
plat::ExportSheet GridSheet(const std::string& name, const plat::TDBGrid& grid, bool everyRow = false);

// `follower` is enabled exactly when `source` is (a button bound to a control elsewhere).
void FollowEnabled(QWidget* source, QWidget* follower);

}  // namespace ui
