#include "ui/fill_column.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include "ui/grid_columns.h"
#include "ui/grid_model.h"

namespace ui {

namespace {

void Apply(QTableView* view, const std::string& fieldName) {
  auto* model = dynamic_cast<RecordSetModel*>(view->model());
  if (!model) return;
  QHeaderView* header = view->horizontalHeader();
  // The last column keeps its fitted width; the filling one stretches.
  header->setStretchLastSection(false);
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->Columns()[static_cast<std::size_t>(c)].fieldName == fieldName)
      header->setSectionResizeMode(c, QHeaderView::Stretch);
  view->setTextElideMode(Qt::ElideRight);
  view->setWordWrap(false);
}

}  // namespace

void FillWithColumn(QTableView* view, const std::string& fieldName) {
  Apply(view, fieldName);
  // The last column was left to stretch when the widths were first fitted.
  if (auto* model = dynamic_cast<RecordSetModel*>(view->model())) FitColumns(view, *model);
  QPointer<QTableView> guarded(view);
  // A reload makes the header's sections again, with the default mode.
  QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [guarded, fieldName] {
    if (guarded) Apply(guarded, fieldName);
  });
}

}  // namespace ui
