#include "ui/grid_columns.h"

#include <QHeaderView>
#include <QMap>
#include <QTableView>

#include <algorithm>

#include "ui/grid_model.h"

namespace ui {

namespace {

constexpr int kSampleRows = 200;  // enough to see the texts of a screenful and more
constexpr int kMaxChars = 45;

// Operator widths of this session, by grid and field.
QMap<QString, int>& SessionWidths() {
  static QMap<QString, int> widths;
  return widths;
}

QString KeyOf(const QTableView* view, const RecordSetModel& model, int column) {
  return view->objectName() + '.' + QString::fromStdString(model.Columns()[static_cast<std::size_t>(column)].fieldName);
}

// Set while the widths are set from here, so that only the operator's drags are kept.
bool g_fitting = false;

}  // namespace

void FitColumns(QTableView* view, const RecordSetModel& model) {
  const QFontMetrics cells(view->font());
  const QFontMetrics titles(view->horizontalHeader()->font());
  const int charWidth = cells.horizontalAdvance(QLatin1Char('0'));
  const int rows = std::min(model.rowCount(), kSampleRows);
  g_fitting = true;
  // The last column takes what is left (it stretches); a width of its own would only
  // bring a scroll bar over empty space.
  const int last = view->horizontalHeader()->stretchLastSection() ? model.columnCount() - 1 : -1;
  for (int c = 0; c < model.columnCount(); ++c) {
    if (c == last) continue;
    const auto kept = SessionWidths().find(KeyOf(view, model, c));
    if (kept != SessionWidths().end()) {
      view->setColumnWidth(c, *kept);
      continue;
    }
    // Room for the title beside the sort arrow.
    const int title = titles.horizontalAdvance(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 28;
    // An empty grid opens on its titles: the dialog around it then needs no scroll bar.
    int content = rows == 0 ? std::min(model.Columns()[static_cast<std::size_t>(c)].width, 8) * charWidth : 0;
    for (int r = 0; r < rows; ++r)
      content = std::max(content, cells.horizontalAdvance(model.index(r, c).data().toString()));
    view->setColumnWidth(c, std::max(title, std::min(content + 12, kMaxChars * charWidth)));
  }
  g_fitting = false;
}

void KeepOperatorWidths(QTableView* view, const RecordSetModel& model) {
  QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, view,
                   [view, &model](int column, int, int width) {
                     if (g_fitting || column < 0 || column >= model.columnCount()) return;
                     SessionWidths()[KeyOf(view, model, column)] = width;
                   });
}

}  // namespace ui
