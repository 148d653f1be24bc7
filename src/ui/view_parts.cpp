/*
 * Each builder makes one Qt widget, ties it to a form control through the FormBinding and returns
 * it. The given parent owns the widget, so callers may place the pointer in a layout but must not
 * delete it by habit. Settings written after the bind call have the last word over what the
 * binding put on the widget.
 */
#include "ui/view_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "ui/icons.h"

#include "platform/controls/buttons.h"
#include "platform/controls/edits.h"
#include "platform/controls/grid.h"

namespace ui::parts {

QLineEdit* Edit(FormBinding& b, plat::TCustomEdit& e, QWidget* parent, int chars) {
  auto* w = new QLineEdit(parent);
  // Leaves room for three digits more than asked: 10 chars give the width of 13 zeros. With 0
  // chars the width is left to the layout.
  if (chars) w->setFixedWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 3));
  b.Edit(e, w);
  return w;
}

QToolButton* Tool(FormBinding& b, plat::TControl& c, const QString& text, QWidget* parent) {
  auto* w = new QToolButton(parent);
  w->setText(text);
  w->setToolTip(QString::fromStdString(c.Hint()));
  w->setAutoRaise(true);
  // The text must be exactly three dots to count as a look-up. Otherwise an icon found by the
  // control's name goes beside the text, and with no such icon the button keeps its text and
  // default style.
  if (text == QStringLiteral("...")) {
    // A look-up: the search glyph alone; its caption says what it looks up.
    w->setIcon(LookupIcon());
    w->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The caption stands in only when the control's hint gave no tooltip.
    if (w->toolTip().isEmpty()) w->setToolTip(QString::fromStdString(c.Caption()));
  } else if (const QIcon icon = IconFor(c.Name()); !icon.isNull()) {
    w->setIcon(icon);
    w->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  b.Button(c, w);
  return w;
}

QLabel* Label(FormBinding& b, plat::TControl& c, QWidget* parent, const QString& text) {
  auto* w = new QLabel(parent);
  b.Label(c, w);
  // Comes after the bind so that a given text is the last one written; an empty text leaves the
  // label as the binding set it.
  if (!text.isEmpty()) w->setText(text);
  return w;
}

QTableView* Grid(FormBinding& b, plat::TDBGrid& g, QWidget* parent) {
  auto* view = new QTableView(parent);
  b.Grid(g, view);
  view->verticalHeader()->setVisible(false);
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

QRadioButton* Radio(FormBinding& b, plat::TRadioButton& r, QWidget* parent) {
  auto* w = new QRadioButton(parent);
  b.Radio(r, w);
  return w;
}

}  // namespace ui::parts
