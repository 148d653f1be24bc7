#pragma once
// Qt's own dialogs in Portuguese (file dialog, message box buttons, context menus) and the
// Brazilian locale for what Qt formats itself.
class QCoreApplication;

namespace ui {

// Loads Qt's pt_BR translations from the toolkit's translations folder; false when they
// are not installed (the texts then stay in English).
bool InstallPortuguese(QCoreApplication& app);

}  // namespace ui
