#pragma once
// The package's Qt interface, installed when the host hands over its MDI area.
#include <string>

namespace ui {

void InstallPackageUi(void* mdiArea, const std::string& helpDir);
void UninstallPackageUi();

}  // namespace ui
