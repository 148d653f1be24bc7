#pragma once
// The Qt view of the import dialog (PAG00202): the selection panel, the working-set grid
// with its coloured situations, the problems of the selected line, the buttons.
#include <QWidget>

#include "ui/binding.h"

namespace Cli_pag00202 {
class TfrmImportaCNAB;
}

namespace ui {

QWidget* BuildImportView(Cli_pag00202::TfrmImportaCNAB& form, FormBinding*& binding, QWidget* parent = nullptr);
// Makes the view the one QtUi builds for screen "PAG00202".
void RegisterImportView();

}  // namespace ui
