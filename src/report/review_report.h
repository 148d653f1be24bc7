#pragma once
// The report of the import dialog's review, as the dialog holds it at the moment.
#include "report/return_report.h"

namespace Cli_pag00202 {
class TfrmImportaCNAB;
}

namespace report {

ReturnReport ReportOfReview(Cli_pag00202::TfrmImportaCNAB& dialog);

}  // namespace report
