#pragma once
// The report's pages laid out on a canvas: a header, the picture and the totals by
// situation, the payables to look at with their occurrences, the file's problems, each
// page with its footer "Página X de Y".
#include <string>
#include <string_view>
#include <vector>

#include "report/report_canvas.h"
#include "report/return_report.h"

namespace report {

// One pass over the report. With totalPages 0 it only measures and returns the page count;
// given that count, it draws the same pages, breaking at the same rows.
int LayOutReport(ReportCanvas& canvas, const ReturnReport& report, int totalPages, const std::string& emitted);
// Both passes, stamped with the time of emission: the first counts the pages.
void LayOutWholeReport(ReportCanvas& canvas, const ReturnReport& report);

// The lines a text takes at a width: broken at spaces, and inside a word too long for a line.
std::vector<std::string> WrapText(ReportCanvas& canvas, const TextStyle& style, std::string_view text, double width);

}  // namespace report
