#pragma once
// The "Relatório" button of the review and the browser: the report of the return on the
// screen, printed (the print dialog) or saved as a PDF.
#include <QToolButton>
#include <functional>

#include "platform/recordset/recordset.h"
#include "report/return_report.h"

namespace ui {

struct ReportSource {
  std::function<bool()> available;               // the button is enabled while true
  std::function<report::ReturnReport()> build;   // may end the operation (a server refusal)
  std::function<std::string()> suggestedName;    // the PDF's name in the save dialog
};

// Enabled as `available` says, checked again whenever `watched` changes.
QToolButton* ReportButton(ReportSource source, plat::RecordSet& watched, QWidget* parent);

}  // namespace ui
