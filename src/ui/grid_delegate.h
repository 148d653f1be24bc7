#pragma once
// Draws the grids' cells: a selected cell keeps the font colour its row was given (the
// situation colours), over a selection light enough for every one of them to read.
#include <QStyledItemDelegate>

class QTableView;

namespace ui {

class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The delegate and the selection colours on a grid.
void UseGridLook(QTableView* view);

}  // namespace ui
