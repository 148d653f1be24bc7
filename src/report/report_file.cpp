/*
 * Lays a report out on a PdfCanvas opened at the target path WriteReplacing supplies, turning any
 * failure into one message that names the caller's path.
 */
#include "report/report_file.h"

#include <cerrno>

#include "platform/file_replace.h"
#include "report/pdf_canvas.h"
#include "report/report_layout.h"

namespace report {

std::string WriteReportPdf(const std::string& path, const ReturnReport& report) {
  const std::error_code ec = plat::WriteReplacing(path, [&](const std::string& target) {
    PdfCanvas canvas(target);
    if (!canvas.Ok()) return std::error_code(EIO, std::generic_category());
    LayOutWholeReport(canvas, report);
    // Comes after the layout, since Finish closes the last page.
    const bool written = canvas.Finish(report.titulo, "cnab-retorno");
    return written ? std::error_code() : std::error_code(EIO, std::generic_category());
  });
  return ec ? Msg("PDF_NAO_GRAVADO", {path}) : std::string();
}

}  // namespace report
