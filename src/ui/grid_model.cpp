/*
 * Presents a grid control's record set to Qt views, sorted for display without touching the set.
 * Reload takes the visible columns and the row count, and Sort builds order_ and inverse_, which
 * translate between view rows and set rows. Cell text and style are asked of the grid on demand.
 * Notices from the data source and the grid trigger reloads, and when either is destroyed its
 * pointer is cleared and the model becomes empty.
 */
#include "ui/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QString>

#include <algorithm>
#include <variant>

#include "platform/controls/data_source.h"

namespace ui {

namespace {
Qt::Alignment ToQt(plat::Alignment a) {
  switch (a) {
    case plat::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case plat::Alignment::Center: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

RecordSetModel::RecordSetModel(plat::TDBGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {
  source_ = grid.DataSource;
  if (source_)
    token_ = source_->Changes().Subscribe([this](plat::Prop p) {
      if (p == plat::Prop::Destroyed) {
        // Cleared before Reload, which then finds no source and empties the table, and so that the
        // destructor does not unsubscribe from a dead object.
        source_ = nullptr;
        Reload();
      } else if (p == plat::Prop::Data) {
        // ChangedRow counts in the set's order, so it is mapped to the view. A value outside the
        // rows, such as -1, passes through ViewRow unchanged and leads to a full reload instead of
        // a repaint of one row.
        const int row = ViewRow(source_->ChangedRow());
        if (row >= 0 && row < rows_)
          emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
        else
          Reload();
      } else if (p == plat::Prop::State) {
        // An append or insert adds a row the count does not hold yet.
        plat::RecordSet* set = source_->DataSet();
        // A state change that leaves the count alone resets nothing, since a reset would clear the
        // view's selection.
        if (set && set->Active() && set->RecordCount() != rows_) Reload();
      }
    });
  gridToken_ = grid.Changes().Subscribe([this](plat::Prop p) {
    if (p == plat::Prop::Destroyed) {
      grid_ = nullptr;
      // Must come before source_ is cleared: the subscription holds this model and can be ended
      // only through the source.
      if (source_) source_->Changes().Unsubscribe(token_);
      source_ = nullptr;
      Reload();
    }
  });
  Reload();
}

// A null pointer means that side was destroyed first and there is nothing left to unsubscribe
// from.
RecordSetModel::~RecordSetModel() {
  if (source_) source_->Changes().Unsubscribe(token_);
  if (grid_) grid_->Changes().Unsubscribe(gridToken_);
}

// Everything changes between begin and end of one reset, sorting included, so a view never sees a
// new row count with an old order. A closed or absent set counts as no rows.
void RecordSetModel::Reload() {
  beginResetModel();
  plat::RecordSet* set = source_ ? source_->DataSet() : nullptr;
  columns_ = grid_ && source_ ? grid_->VisibleColumns() : std::vector<plat::TColumn>{};
  rows_ = set && set->Active() ? set->RecordCount() : 0;
  Sort();
  endResetModel();
}

// Column -1, or one past the last, leaves order_ empty and so brings back the set's own order. The
// choice is kept and applied again by each Reload.
void RecordSetModel::sort(int column, Qt::SortOrder order) {
  beginResetModel();
  sortColumn_ = column;
  sortOrder_ = order;
  Sort();
  endResetModel();
}

// Sorts row numbers, not rows. For the values 30, 10, 20 ascending, order_ becomes {1, 2, 0} (view
// row to set row) and inverse_ {2, 0, 1} (set row to view row). Each early return leaves both
// empty, which means unsorted.
void RecordSetModel::Sort() {
  order_.clear();
  inverse_.clear();
  plat::RecordSet* set = source_ ? source_->DataSet() : nullptr;
  if (!set || !grid_ || sortColumn_ < 0 || sortColumn_ >= static_cast<int>(columns_.size()) || rows_ == 0) return;
  const plat::TColumn& column = columns_[static_cast<std::size_t>(sortColumn_)];
  const int field = set->FindFieldIndex(column.fieldName);
  if (field < 0) return;
  // Numbers and dates by value, texts as shown (situations by their words).
  const bool byValue = set->Fields()[static_cast<std::size_t>(field)].kind != plat::FieldKind::String;
  // The keys are read once per row beforehand, so that comparisons do not go back to the set or
  // the grid.
  std::vector<std::pair<double, QString>> keys(static_cast<std::size_t>(rows_));
  for (int r = 0; r < rows_; ++r) {
    if (byValue) {
      const plat::Value v = set->CellValue(r, field);
      // A cell that holds no number gets a key below any ordinary value: first when ascending,
      // last when descending.
      keys[static_cast<std::size_t>(r)].first = std::holds_alternative<double>(v) ? std::get<double>(v) : -1e300;
    } else {
      keys[static_cast<std::size_t>(r)].second = QString::fromStdString(grid_->CellText(r, column));
    }
  }
  order_.resize(static_cast<std::size_t>(rows_));
  for (int r = 0; r < rows_; ++r) order_[static_cast<std::size_t>(r)] = r;
  // Stable, and descending tests c > 0 instead of reversing the result, so rows with equal keys
  // keep the set's order in both directions.
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
    const auto& ka = keys[static_cast<std::size_t>(a)];
    const auto& kb = keys[static_cast<std::size_t>(b)];
    const int c = byValue ? (ka.first < kb.first ? -1 : ka.first > kb.first ? 1 : 0)
                          : QString::localeAwareCompare(ka.second, kb.second);
    return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  inverse_.resize(order_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) inverse_[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
}

// Without a sort, or for a row out of range, the number comes back unchanged; callers check the
// range themselves.
int RecordSetModel::SetRow(int viewRow) const {
  if (order_.empty() || viewRow < 0 || viewRow >= static_cast<int>(order_.size())) return viewRow;
  return order_[static_cast<std::size_t>(viewRow)];
}

int RecordSetModel::ViewRow(int setRow) const {
  if (inverse_.empty() || setRow < 0 || setRow >= static_cast<int>(inverse_.size())) return setRow;
  return inverse_[static_cast<std::size_t>(setRow)];
}

// The table is flat: a valid parent is a cell, and cells have no children.
int RecordSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int RecordSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int RecordSetModel::CurrentRow() const {
  plat::RecordSet* set = source_ ? source_->DataSet() : nullptr;
  // RecNo counts from 1 and rows from 0: with no sort, record 3 is view row 2.
  return set && set->Active() ? ViewRow(set->RecNo() - 1) : -1;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid() || index.row() >= rows_ || index.column() >= static_cast<int>(columns_.size()))
    return {};
  const plat::TColumn& column = columns_[static_cast<std::size_t>(index.column())];
  // The grid is asked by set row, while selectedRow_ is a view row and is compared before the
  // mapping.
  const int row = SetRow(index.row());
  const bool selected = index.row() == selectedRow_;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      // The tooltip repeats the whole text, which helps where the column is too narrow to show it.
      return QString::fromStdString(grid_->CellText(row, column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQt(grid_->CellStyleOf(row, column, selected).alignment));
    case Qt::ForegroundRole: {
      auto style = grid_->CellStyleOf(row, column, selected);
      if (style.font) return QBrush(QColor(style.font->r, style.font->g, style.font->b));
      return {};
    }
    case Qt::BackgroundRole: {
      auto style = grid_->CellStyleOf(row, column, selected);
      if (style.background) return QBrush(QColor(style.background->r, style.background->g, style.background->b));
      return {};
    }
    default:
      return {};
  }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
  const plat::TColumn& column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return QString::fromStdString(column.title);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQt(column.titleAlignment));
  return {};
}

}  // namespace ui
