#pragma once
// The report of the return selected in the browser, from what the server keeps of it.
#include "report/return_report.h"

namespace Cli_pag00200 {
class TfrmRetornoCNAB;
}

namespace report {

// False when the browser shows no return to report on (no company, an empty list, a new
// return being typed).
bool HasSelectedReturn(Cli_pag00200::TfrmRetornoCNAB& browser);
// Asks the server (GetRelatorioCNAB); a refusal is reported and ends the operation.
ReturnReport ReportOfSelectedReturn(Cli_pag00200::TfrmRetornoCNAB& browser);

}  // namespace report
