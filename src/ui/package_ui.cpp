#include "ui/package_ui.h"

#include <QMdiArea>

#include "platform/controls/form_ui.h"
#include "platform/ui.h"
#include "ui/browser_view.h"
#include "ui/help_viewer.h"
#include "ui/import_view.h"
#include "ui/qt_ui.h"

namespace ui {

namespace {
// A plain pointer: its end is UninstallPackageUi's, never the order of static destructors.
QtUi* g_ui = nullptr;
}

void InstallPackageUi(void* mdiArea, const std::string& helpDir) {
  UninstallPackageUi();
  g_ui = new QtUi(static_cast<QMdiArea*>(mdiArea));
  plat::SetCurrentUi(g_ui);
  plat::SetCurrentFormUi(g_ui);
  RegisterImportView();
  RegisterBrowserViews();
  if (!helpDir.empty()) SetHelpDir(QString::fromStdString(helpDir));
}

void UninstallPackageUi() {
  plat::SetCurrentFormUi(nullptr);
  plat::SetCurrentUi(nullptr);
  delete g_ui;
  g_ui = nullptr;
}

}  // namespace ui
