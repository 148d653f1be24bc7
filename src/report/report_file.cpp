#include "report/report_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "report/pdf_canvas.h"
#include "report/report_layout.h"

namespace report {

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
      LayOutWholeReport(canvas, report);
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

}  // namespace report
