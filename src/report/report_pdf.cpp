#include "report/report_pdf.h"

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "report/qt_canvas.h"
#include "report/report_layout.h"

namespace report {

namespace {

// The printout's font: without ligatures, so the text copied or extracted from a printed
// PDF is the text written ("fi", not one glyph for both).
QFont PrintFont() {
  QFont f(QStringLiteral("DejaVu Sans"), 9);
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

}  // namespace

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
}

bool PaintReport(QPagedPaintDevice& device, const ReturnReport& report) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Laid out in points, as the PDF file is.
  const double unit = device.logicalDpiX() / 72.0;
  const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  QtCanvas canvas(painter, PrintFont(), unit, QSizeF(area.width() / unit, area.height() / unit), &device);
  LayOutWholeReport(canvas, report);
  return painter.end();
}

// QGuiApplication refers to argc and argv for as long as it lives, so they are members declared
// before app: built earlier and destroyed later.
struct ReportGui::App {
  int argc = 3;
  char arg0[16] = "cnab-retorno", arg1[16] = "-platform", arg2[16] = "offscreen";
  char* argv[4] = {arg0, arg1, arg2, nullptr};
  QGuiApplication app{argc, argv};
};

ReportGui::ReportGui() {
  // Qt allows one application object per process. Where one exists app_ stays null, which the
  // destructor's delete accepts.
  if (!QCoreApplication::instance()) app_ = new App;
}

ReportGui::~ReportGui() { delete app_; }

}  // namespace report
