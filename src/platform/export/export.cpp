/*
 * Writes record sets as CSV files, hands workbook requests to WriteXlsx, and holds the column plan
 * and decimal rule that both formats use. ExportSheets chooses by format; CSV goes through SaveCsv
 * to WriteCsv, which plans the columns, writes the titles and then one line for each row ForRows
 * visits. Column.field is an index into the set's fields, so the field list must not change
 * between planning and the last row. An unknown column or a failed write ends in ExportError.
 */
#include "platform/export/export.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/datetime.h"
#include "platform/export/export_plan.h"
#include "platform/file_replace.h"
#include "platform/system_reason.h"

namespace plat {

namespace xport {

// sheet.set must not be null: it is dereferenced at once, here and in the writers.
std::vector<Column> PlanColumns(const ExportSheet& sheet) {
  const RecordSet& set = *sheet.set;
  std::vector<Column> out;
  auto add = [&](int i) {
    const FieldDef& d = set.Fields()[static_cast<std::size_t>(i)];
    Column c{i, d.label.empty() ? d.name : d.label, d.kind, -1};
    if (d.kind == FieldKind::Float && !d.displayFormat.empty()) {
      const std::string& f = d.displayFormat;
      const auto dot = f.find('.');
      c.decimals = 0;
      // Counts the 0 and # marks right after the point: "#,##0.00" gives 2, "0.00;-0.00" also 2
      // because the ";" stops it, and "0" has no point and gives 0.
      for (auto i = dot == std::string::npos ? f.size() : dot + 1; i < f.size() && (f[i] == '0' || f[i] == '#'); ++i)
        ++c.decimals;
    }
    out.push_back(std::move(c));
  };
  if (sheet.columns.empty()) {
    for (int i = 0; i < set.FieldCount(); ++i)
      if (set.Fields()[static_cast<std::size_t>(i)].visible) add(i);
    return out;
  }
  // Named columns keep the caller's order, a name given twice is written twice, and a hidden field
  // is accepted because visible is not consulted here.
  for (const auto& name : sheet.columns) {
    const int i = set.FindFieldIndex(name);
    if (i < 0) throw ExportError("Coluna desconhecida na exportação: " + name);
    add(i);
  }
  return out;
}

int DecimalsFor(const Column& c, double v) {
  if (c.decimals >= 0) return c.decimals;
  // Amounts of the working set carry no format: cents when they fit, else what it holds.
  const double cents = v * 100;
  // 1234.5 becomes 123450 cents and gets 2 decimals; 0.125 becomes 12.5, which is half a cent off,
  // and gets -1 so that no digit is lost. The tolerance absorbs binary noise in values such as
  // 0.29.
  return std::fabs(cents - std::round(cents)) < 1e-6 ? 2 : -1;
}

}  // namespace xport

std::optional<ExportFormat> ExportFormatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".csv") return ExportFormat::Csv;
  if (ext == ".xlsx") return ExportFormat::Xlsx;
  return std::nullopt;
}

std::string CsvNumber(double v, int decimals) {
  char buf[64];
  int n;
  if (decimals >= 0) {
    n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  } else {
    // The shortest digits that read back as the same double, with no rounding to a fixed count.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    n = static_cast<int>(res.ptr - buf);
  }
  std::string out(buf, static_cast<std::size_t>(n));
  // With 2 decimals, -0.001 prints as "-0.00"; nothing but zeros follows the sign, so the sign
  // goes. This must run while the separator is still a point.
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);  // no "-0,00"
  for (auto& ch : out)
    if (ch == '.') ch = ',';
  return out;
}

std::string CsvDate(double day) {
  if (day == 0) return {};  // the zero date: no date
  // The fraction of a day is its time: a whole number shows the date alone, while one ending in
  // .25 also shows 06:00.
  return FormatDateTime(day == std::floor(day) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn", day);
}

namespace {

// Quoted when the text holds a separator, a quote or a line end. A text a spreadsheet would
// run as a formula gets a leading apostrophe: names and occurrence texts come from outside.
void AppendCsvText(std::string& out, std::string_view s) {
  const bool formula = !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' ||
                                      s[0] == '\r');
  // A comma needs no quotes because the cells are separated by ";".
  const bool quote = s.find_first_of(";\"\r\n") != std::string_view::npos;
  if (quote) out += '"';
  // The apostrophe goes inside the quotes, so that it is the first character of the cell once they
  // are removed: =a;b is written as "'=a;b".
  if (formula) out += '\'';
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  if (quote) out += '"';
}

}  // namespace

void WriteCsv(std::ostream& out, const ExportSheet& sheet, bool withBom) {
  const auto cols = xport::PlanColumns(sheet);
  RecordSet& set = *sheet.set;
  std::string line;
  if (withBom) line += "\xEF\xBB\xBF";
  for (std::size_t k = 0; k < cols.size(); ++k) {
    if (k) line += ';';
    AppendCsvText(line, cols[k].title);
  }
  line += "\r\n";
  out << line;
  xport::ForRows(sheet, [&](int r) {
    line.clear();
    for (std::size_t k = 0; k < cols.size(); ++k) {
      if (k) line += ';';
      const auto& c = cols[k];
      if (c.kind == FieldKind::String) {
        AppendCsvText(line, set.CellDisplayText(r, c.field));
        continue;
      }
      const auto v = set.CellView(r, c.field);
      // A cell that holds no double adds nothing, but its separator is already in the line, so the
      // later columns stay aligned.
      if (const double* d = std::get_if<double>(&v))
        line += c.kind == FieldKind::DateTime ? CsvDate(*d) : CsvNumber(*d, xport::DecimalsFor(c, *d));
    }
    line += "\r\n";
    out << line;
  });
}

void WriteXlsx(const std::string& path, const std::vector<ExportSheet>& sheets);  // xlsx.cpp

std::string WriteFailed(const std::string& path, const std::error_code& ec) {
  return "Não foi possível gravar o arquivo " + path + (ec ? ": " + SystemReason(ec) : std::string()) + ".";
}

namespace {

void SaveCsv(const std::string& path, const ExportSheet& sheet) {
  const std::error_code ec = WriteReplacing(path, [&](const std::string& target) {
    // Cleared so that an errno left by an earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    std::ofstream f(target, std::ios::binary | std::ios::trunc);
    if (f) WriteCsv(f, sheet);
    // Closing here flushes the buffer while the result can still be checked; left to the
    // destructor, a failed last write would go unnoticed.
    if (f) f.close();
    // EIO stands in when the stream failed without setting errno, since a code of zero would read
    // as success.
    return f ? std::error_code() : std::error_code(errno ? errno : EIO, std::generic_category());
  });
  if (ec) throw ExportError(WriteFailed(path, ec));
}

}  // namespace

void ExportSheets(const std::string& path, ExportFormat format, const std::vector<ExportSheet>& sheets) {
  if (sheets.empty()) return;
  if (format == ExportFormat::Xlsx) return WriteXlsx(path, sheets);
  SaveCsv(path, sheets[0]);
  const std::filesystem::path p(path);
  for (std::size_t i = 1; i < sheets.size(); ++i) {
    std::string name = sheets[i].name;
    for (auto& ch : name) ch = ch == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The first sheet's name plays no part in CSV. For "out/pag.csv", a second sheet named "Itens
    // Pagos" goes to "out/pag-itens-pagos.csv".
    SaveCsv((p.parent_path() / (p.stem().string() + "-" + name + ".csv")).string(), sheets[i]);
  }
}

}  // namespace plat
