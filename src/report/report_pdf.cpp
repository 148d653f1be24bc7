#include "report/report_pdf.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/datetime.h"
#include "report/pdf_canvas.h"
#include "report/qt_canvas.h"
#include "report/report_layout.h"

namespace report {

namespace {

std::string Emitted() { return Msg("EMITIDO_EM", {plat::FormatDateTime("dd/mm/yyyy hh:nn", plat::Now())}); }

// Both passes on one canvas: the first counts the pages for "Página X de Y".
void LayOut(ReportCanvas& canvas, const ReturnReport& report) {
  const std::string emitted = Emitted();
  const int pages = LayOutReport(canvas, report, 0, emitted);
  LayOutReport(canvas, report, pages, emitted);
}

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
  LayOut(canvas, report);
  return painter.end();
}

std::string WriteReportPdf(const std::string& path, const ReturnReport& report) {
  // A file is written beside the target and renamed over it, so a failure leaves an earlier
  // report whole; a device or pipe named as the target is written as it is.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const bool beside = !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
  const std::string target = beside ? path + ".tmp" : path;
  bool written = false;
  {
    PdfCanvas canvas(target);
    if (canvas.Ok()) {
      LayOut(canvas, report);
      written = canvas.Finish(report.titulo, "cnab-retorno");
    }
  }
  if (written && beside) {
    std::filesystem::rename(target, path, ec);
    written = !ec;
  }
  if (!written && beside) std::remove(target.c_str());
  return written ? std::string() : Msg("PDF_NAO_GRAVADO", {path});
}

struct ReportGui::App {
  int argc = 3;
  char arg0[16] = "cnab-retorno", arg1[16] = "-platform", arg2[16] = "offscreen";
  char* argv[4] = {arg0, arg1, arg2, nullptr};
  QGuiApplication app{argc, argv};
};

ReportGui::ReportGui() {
  if (!QCoreApplication::instance()) app_ = new App;
}

ReportGui::~ReportGui() { delete app_; }

}  // namespace report
