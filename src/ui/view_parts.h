#pragma once
// Small builders the screens' views share: a widget made and bound.
#include <QString>

#include "ui/binding.h"

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
class QRadioButton;

namespace plat {
class TControl;
class TCustomEdit;
class TDBGrid;
class TRadioButton;
}  // namespace plat

namespace ui::parts {

QLineEdit* Edit(FormBinding& b, plat::TCustomEdit& e, QWidget* parent, int chars = 0);
QToolButton* Tool(FormBinding& b, plat::TControl& c, const QString& text, QWidget* parent);
QLabel* Label(FormBinding& b, plat::TControl& c, QWidget* parent, const QString& text = {});
QTableView* Grid(FormBinding& b, plat::TDBGrid& g, QWidget* parent);
QRadioButton* Radio(FormBinding& b, plat::TRadioButton& r, QWidget* parent);

}  // namespace ui::parts
