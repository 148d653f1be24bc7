#pragma once
// The Qt view of the browser's filter dialog (PAG00201): two pages of groups.
#include <QWidget>

#include "ui/binding.h"

namespace Cli_pag00201 {
class TfrmFiltroRetornoCNAB;
}

namespace ui {

QWidget* BuildFilterView(Cli_pag00201::TfrmFiltroRetornoCNAB& form, FormBinding*& binding, QWidget* parent = nullptr);

}  // namespace ui
