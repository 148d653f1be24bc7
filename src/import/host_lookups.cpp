/*
 * Points a look-up query at the host's database session, or returns false without touching the
 * query.
 */
#include "import/host_lookups.h"

#include "platform/hostdb/data_module.h"

namespace Cli_pag00202 {

bool ConnectLookup(plat::TADOIBQuery& query) {
  plat::TDataModule* db = plat::dtmDBGeral();
  if (!db) return false;
  query.SetConnection(&db->Session());
  return true;
}

}  // namespace Cli_pag00202
