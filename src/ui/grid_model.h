#pragma once
// Table model over a grid control: the visible rows of its data source's record set.
// Cells are read when the view paints them, so a million rows cost nothing up front.
#include <QAbstractTableModel>
#include <vector>

#include "platform/controls/grid.h"

namespace ui {

class RecordSetModel : public QAbstractTableModel {
 public:
  explicit RecordSetModel(plat::TDBGrid& grid, QObject* parent = nullptr);
  ~RecordSetModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  plat::TDBGrid* Grid() const { return grid_; }
  const std::vector<plat::TColumn>& Columns() const { return columns_; }
  // The view row of the data source's current row, -1 when none.
  int CurrentRow() const;
  // Row of the view shown as selected (the draw hook's "selected").
  void SetSelectedRow(int row) { selectedRow_ = row; }
  // A click on a header sorts the view's rows; the set keeps its own order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  int SortColumn() const { return sortColumn_; }
  // Set row shown at a view row, and back.
  int SetRow(int viewRow) const;
  int ViewRow(int setRow) const;

 private:
  void Reload();
  void Sort();
  plat::TDBGrid* grid_;
  std::vector<int> order_, inverse_;  // empty: the set's order
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  std::vector<plat::TColumn> columns_;
  int rows_ = 0;
  int selectedRow_ = -1;
  int token_ = 0;
  plat::TDataSource* source_ = nullptr;
  int gridToken_ = 0;
};

}  // namespace ui
