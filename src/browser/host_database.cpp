/*
 * Hands the look-ups the data module's session, or null without a module.
 */
#include "browser/host_database.h"

#include "platform/hostdb/data_module.h"

namespace browser {

soci::session* HostSession() {
  plat::TDataModule* module = plat::dtmDBGeral();
  return module ? &module->Session() : nullptr;
}

}  // namespace browser
