// The shared package's exports. Loading it starts the units (one explicit call, in the
// package's order); the host finishes them with PKG_Finish before it unloads the package.
// Not from a static destructor: the other statics of the package may be gone by then.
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

namespace {

struct Module {
  Module() { pkg::StartPackage(); }
} g_module;

}  // namespace

PKG_EXPORT void IniProc() { pkg::IniProc(); }

PKG_EXPORT void PKG_SetHost(const pkg::HostContext* host) {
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
