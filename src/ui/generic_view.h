#pragma once
// A view built from a form's control tree, for screens without a layout of their own:
// every control gets its widget and its binding; containers stack, controls line up.
#include <QWidget>

#include "ui/binding.h"

namespace plat {
class TForm;
}

namespace ui {

// The view's widget; the binding is its child and lives as long as it.
QWidget* BuildGenericView(plat::TForm& form, FormBinding*& binding, QWidget* parent = nullptr);

}  // namespace ui
