#pragma once
// The Qt views of the return browser (PAG00200, an MDI child "Retorno") and of its filter
// dialog (PAG00201).
#include <QWidget>

#include "ui/binding.h"

namespace Cli_pag00200 {
class TfrmRetornoCNAB;
}

namespace ui {

QWidget* BuildBrowserView(Cli_pag00200::TfrmRetornoCNAB& form, FormBinding*& binding, QWidget* parent = nullptr);
// Makes the browser's and the filter's views the ones QtUi builds for their screens.
void RegisterBrowserViews();

}  // namespace ui
