#pragma once
// F1: the help page of a screen's context in a viewer of the pages the product ships.
#include <QString>

class QWidget;

namespace ui {

void SetHelpDir(const QString& dir);
QString HelpDir();
// The page help/paghelp/<context>.html (the contents page when it does not exist).
QWidget* ShowHelpContext(int context, QWidget* parent = nullptr);

}  // namespace ui
