#pragma once
// The browser's extras: the "Sem retorno…" window (payables no return answered) and the
// "Exportar…" of the list shown, both on the browser's toolbar.
class QHBoxLayout;
class QWidget;

namespace Cli_pag00200 {
class TfrmRetornoCNAB;
}

namespace ui {

// Adds both buttons to the toolbar; they are enabled when the filter button is (a company
// chosen and its returns loaded).
void AddBrowserExtras(Cli_pag00200::TfrmRetornoCNAB& form, QWidget* filterButton, QHBoxLayout* toolbar);

// Opens the window for the browser's company (modal, as the filter dialog).
void ShowSemRetorno(Cli_pag00200::TfrmRetornoCNAB& form, QWidget* parent);

}  // namespace ui
