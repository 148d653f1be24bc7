#pragma once
#include "platform/query/adoib_query.h"

namespace Cli_pag00202 {

// Puts a look-up on the host's connection (its text depends on the database); false,
// and the look-up finds nothing, when the host gave none.
bool ConnectLookup(plat::TADOIBQuery& query);

}  // namespace Cli_pag00202
