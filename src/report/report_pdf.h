#pragma once
// The report's pages: a header, the picture and the totals by situation, the payables to
// look at with their occurrences, the file's problems; paginated with "Página X de Y".
#include <string>

#include "report/report_file.h"
#include "report/return_report.h"

class QPagedPaintDevice;
class QPageLayout;

namespace report {

// A4 portrait with the report's margins: the PDF's and the printer's.
QPageLayout ReportPageLayout();

// Paints on a device already set up (a printer chosen in the print dialog, Qt's PDF
// writer). False when the device cannot be painted on (a file that cannot be written).
bool PaintReport(QPagedPaintDevice& device, const ReturnReport& report);

// The GUI module a printout needs for its fonts, in a program without one: off screen, so
// no display is needed. Does nothing where an application exists.
class ReportGui {
 public:
  ReportGui();
  ~ReportGui();
  ReportGui(const ReportGui&) = delete;
  ReportGui& operator=(const ReportGui&) = delete;

 private:
  struct App;
  App* app_ = nullptr;
};

}  // namespace report
