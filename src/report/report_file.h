#pragma once
// The report written as a PDF file by this program itself: no Qt, so the command line
// does not load the GUI libraries.
#include <string>

#include "report/return_report.h"

namespace report {

// Writes an A4 PDF. Empty on success, else the reason.
std::string WriteReportPdf(const std::string& path, const ReturnReport& report);

}  // namespace report
