/*
 * Keeps row colours readable under the selection: UseGridLook sets a pale highlight with black
 * text, and the delegate replaces that black with the cell's own colour when the model supplies
 * one.
 */
#include "ui/grid_delegate.h"

#include <QPalette>
#include <QTableView>

namespace ui {

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QVariant font = index.data(Qt::ForegroundRole);
  // Qt paints selected text with HighlightedText, so the row's colour has to be copied there to
  // show.
  if (font.canConvert<QBrush>() && (option->state & QStyle::State_Selected)) {
    const QBrush brush = font.value<QBrush>();
    option->palette.setBrush(QPalette::Active, QPalette::HighlightedText, brush);
    option->palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, brush);
  }
}

void UseGridLook(QTableView* view) {
  // A view does not own its delegate; the parent given here deletes it.
  view->setItemDelegate(new GridDelegate(view));
  QPalette palette = view->palette();
  // Pale enough that green, red, olive and blue text stay legible on it, focused or not.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, QColor(0xcc, 0xe0, 0xf5));
    palette.setColor(group, QPalette::HighlightedText, QColor(Qt::black));
  }
  view->setPalette(palette);
}

}  // namespace ui
