// The shared package's exports. The host's first call into the loaded package starts the
// units, in the package's order; the host finishes them with PKG_Finish before it unloads
// the package. Neither runs from a static constructor or destructor: the module variables
// and the readers' registry are statics too, with no order among them.
#include <exception>

#include "package/host_context.h"
#include "package/life_cycle.h"
#include "package/units.h"
#include "platform/hostdb/data_module.h"

#ifdef CNAB_PACKAGE_QT
#include "ui/package_ui.h"
#endif

#if defined(_WIN32)
#define PKG_EXPORT extern "C" __declspec(dllexport)
#else
#define PKG_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PKG_EXPORT void IniProc() {
  pkg::StartPackage();
  pkg::IniProc();
}

PKG_EXPORT void PKG_SetHost(const pkg::HostContext* host) {
  pkg::StartPackage();
  if (!host) return;
  plat::SetEnvironment(host->environment);
  plat::SetConnectionFactory(host->connections);
  // The package's statics are its own: the host's dtmDBGeral is not visible in here.
  // No exception may leave a C export; without the connection the look-ups report it.
  try {
    plat::SetDtmDBGeral(host->database.empty() ? nullptr : std::make_unique<plat::TDataModule>(host->database));
  } catch (const std::exception&) {
    plat::SetDtmDBGeral(nullptr);
  }
#ifdef CNAB_PACKAGE_QT
  ui::InstallPackageUi(host->mdiArea, host->helpDir);
#endif
}

PKG_EXPORT void PKG_Finish() {
#ifdef CNAB_PACKAGE_QT
  ui::UninstallPackageUi();
#endif
  pkg::FinishPackage();
  plat::SetDtmDBGeral(nullptr);
  plat::SetConnectionFactory(nullptr);
}
