// XLSX through libxlsxwriter, rows streamed (constant memory) so a 100,000-row set stays
// small. Dates are written as the spreadsheet's day numbers, which count from the same
// day as ours from March 1900 on.
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/export/export.h"
#include "platform/export/export_plan.h"
#include "platform/system_reason.h"

namespace plat {

namespace {

// Drops the characters a sheet name may not hold, so "2024/01" becomes "202401". If nothing is
// left, the zero-based index gives the name: the first sheet is then "Planilha1".
std::string SheetName(const std::string& name, std::size_t index) {
  std::string out;
  for (char c : name)
    if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) out += c;
  if (out.size() > 31) out.resize(31);  // a byte limit here; the names we give are short
  return out.empty() ? "Planilha" + std::to_string(index + 1) : out;
}

// The workbook owns these formats and frees them when it closes, so none may be used after
// workbook_close.
struct Formats {
  lxw_format* title;
  lxw_format* date;
  lxw_format* dateTime;
  lxw_format* amount;
  lxw_format* whole;
};

void WriteSheet(lxw_workbook* wb, const Formats& fm, const ExportSheet& sheet, std::size_t index) {
  const auto cols = xport::PlanColumns(sheet);
  lxw_worksheet* ws = workbook_add_worksheet(wb, SheetName(sheet.name, index).c_str());
  // The library returns null for a name it refuses, for instance one that another sheet of the
  // workbook already has.
  if (!ws) throw ExportError("Nome de planilha inválido: " + sheet.name);
  RecordSet& set = *sheet.set;
  for (std::size_t k = 0; k < cols.size(); ++k) {
    const FieldDef& d = set.Fields()[static_cast<std::size_t>(cols[k].field)];
    // Width in characters: a text field of size 2 gets 6, one of size 100 gets 45. The next line
    // widens the column when the title needs more, so a 20-byte title gets at least 22.
    double width = d.kind == FieldKind::String ? std::clamp(d.size, 6, 45) : d.kind == FieldKind::DateTime ? 16 : 14;
    width = std::max(width, static_cast<double>(cols[k].title.size()) + 2);
    worksheet_set_column(ws, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k), width, nullptr);
    worksheet_write_string(ws, 0, static_cast<lxw_col_t>(k), cols[k].title.c_str(), fm.title);
  }
  worksheet_freeze_panes(ws, 1, 0);
  lxw_row_t row = 1;
  std::string text;
  // In constant memory mode a row is flushed once a later one starts, so cells must go out row by
  // row, as this walk does, after the titles in row 0.
  xport::ForRows(sheet, [&](int r) {
    for (std::size_t k = 0; k < cols.size(); ++k) {
      const auto& c = cols[k];
      const auto col = static_cast<lxw_col_t>(k);
      if (c.kind == FieldKind::String) {
        text = set.CellDisplayText(r, c.field);
        if (!text.empty()) worksheet_write_string(ws, row, col, text.c_str(), nullptr);
        continue;
      }
      const auto v = set.CellView(r, c.field);
      const double* d = std::get_if<double>(&v);
      // A view without a double leaves its cell blank instead of writing 0.
      if (!d) continue;
      if (c.kind == FieldKind::DateTime) {
        // Zero counts as no date and stays blank. A whole number shows the day alone: 45000 reads
        // 15/03/2023, while 45000.5 reads 15/03/2023 12:00.
        if (*d != 0) worksheet_write_number(ws, row, col, *d, *d == std::floor(*d) ? fm.date : fm.dateTime);
      } else {
        const int dec = xport::DecimalsFor(c, *d);
        // The value is written unrounded and only its format follows the decimals; a count other
        // than 0 or 2 gets no format.
        worksheet_write_number(ws, row, col, *d, dec == 2 ? fm.amount : dec == 0 ? fm.whole : nullptr);
      }
    }
    ++row;
  });
}

}  // namespace

std::string WriteFailed(const std::string& path, const std::error_code& ec);  // export.cpp

void WriteXlsx(const std::string& path, const std::vector<ExportSheet>& sheets) {
  // Written beside the target and renamed over it: a failure leaves the old file as it was.
  const std::string tmp = path + ".tmp";
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(tmp.c_str(), &options);
  if (!wb) throw ExportError("Não foi possível gravar o arquivo " + path + ".");
  Formats fm{};
  fm.title = workbook_add_format(wb);
  format_set_bold(fm.title);
  fm.date = workbook_add_format(wb);
  format_set_num_format(fm.date, "dd/mm/yyyy");
  fm.dateTime = workbook_add_format(wb);
  format_set_num_format(fm.dateTime, "dd/mm/yyyy hh:mm");
  fm.amount = workbook_add_format(wb);
  format_set_num_format(fm.amount, "#,##0.00");
  fm.whole = workbook_add_format(wb);
  format_set_num_format(fm.whole, "0");
  try {
    for (std::size_t i = 0; i < sheets.size(); ++i) WriteSheet(wb, fm, sheets[i], i);
  } catch (...) {
    // Closing is also what frees the workbook, so it comes first even though the file is then
    // thrown away.
    workbook_close(wb);
    std::remove(tmp.c_str());
    throw;
  }
  // Cleared so that an error code left by some earlier call isn't reported as the reason for this
  // failure.
  errno = 0;
  const lxw_error e = workbook_close(wb);
  std::error_code ec(e == LXW_NO_ERROR ? 0 : errno, std::generic_category());
  if (e == LXW_NO_ERROR) std::filesystem::rename(tmp, path, ec);
  // Both are tested because the library can fail with errno still 0, which leaves ec empty.
  if (e != LXW_NO_ERROR || ec) {
    std::remove(tmp.c_str());
    throw ExportError(WriteFailed(path, ec));
  }
}

}  // namespace plat
