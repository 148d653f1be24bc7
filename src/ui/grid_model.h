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
  // The data source's current row, -1 when none.
  int CurrentRow() const;
  // Row and column of the cell the view shows as selected (the draw hook's "selected").
  void SetSelectedRow(int row) { selectedRow_ = row; }

 private:
  void Reload();
  plat::TDBGrid* grid_;
  std::vector<plat::TColumn> columns_;
  int rows_ = 0;
  int selectedRow_ = -1;
  int token_ = 0;
  plat::TDataSource* source_ = nullptr;
  int gridToken_ = 0;
};

}  // namespace ui
