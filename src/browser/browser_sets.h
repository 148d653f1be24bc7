#pragma once
// Columns of the browser's record sets: the imported returns, their payables and the
// bank's occurrences of a payable.
#include "platform/recordset/recordset.h"

namespace Cli_pag00200 {

void DefineCnabPagFields(plat::RecordSet& cdsCnabPag);
void DefineBoletPagarFields(plat::RecordSet& cdsBoletPagar);
void DefineErrCnabBolPFields(plat::RecordSet& cdsErrCnabBolP);

}  // namespace Cli_pag00200
