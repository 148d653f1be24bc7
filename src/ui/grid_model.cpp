#include "ui/grid_model.h"

#include <QBrush>
#include <QColor>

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
        source_ = nullptr;
        Reload();
      } else if (p == plat::Prop::Data) {
        const int row = source_->ChangedRow();
        if (row >= 0 && row < rows_)
          emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
        else
          Reload();
      } else if (p == plat::Prop::State) {
        // An append or insert adds a row the count does not hold yet.
        plat::RecordSet* set = source_->DataSet();
        if (set && set->Active() && set->RecordCount() != rows_) Reload();
      }
    });
  gridToken_ = grid.Changes().Subscribe([this](plat::Prop p) {
    if (p == plat::Prop::Destroyed) {
      grid_ = nullptr;
      if (source_) source_->Changes().Unsubscribe(token_);
      source_ = nullptr;
      Reload();
    }
  });
  Reload();
}

RecordSetModel::~RecordSetModel() {
  if (source_) source_->Changes().Unsubscribe(token_);
  if (grid_) grid_->Changes().Unsubscribe(gridToken_);
}

void RecordSetModel::Reload() {
  beginResetModel();
  plat::RecordSet* set = source_ ? source_->DataSet() : nullptr;
  columns_ = grid_ && source_ ? grid_->VisibleColumns() : std::vector<plat::TColumn>{};
  rows_ = set && set->Active() ? set->RecordCount() : 0;
  endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int RecordSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int RecordSetModel::CurrentRow() const {
  plat::RecordSet* set = source_ ? source_->DataSet() : nullptr;
  return set && set->Active() ? set->RecNo() - 1 : -1;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid() || index.row() >= rows_ || index.column() >= static_cast<int>(columns_.size()))
    return {};
  const plat::TColumn& column = columns_[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(grid_->CellText(index.row(), column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQt(grid_->CellStyleOf(index.row(), column, index.row() == selectedRow_).alignment));
    case Qt::ForegroundRole: {
      auto style = grid_->CellStyleOf(index.row(), column, index.row() == selectedRow_);
      if (style.font) return QBrush(QColor(style.font->r, style.font->g, style.font->b));
      return {};
    }
    case Qt::BackgroundRole: {
      auto style = grid_->CellStyleOf(index.row(), column, index.row() == selectedRow_);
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
