// XLSX written here: the sheet XML streamed row by row into a deflated ZIP member, strings
// inline, so a 100,000-row set neither sits in memory nor waits on a general library's
// bookkeeping. Dates are written as the spreadsheet's day numbers, which count from the
// same day as ours from March 1900 on.
#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/export/export.h"
#include "platform/export/export_plan.h"
#include "platform/export/xlsx_parts.h"
#include "platform/export/zip_writer.h"
#include "platform/file_replace.h"

namespace plat {

namespace {

using xport::CellStyle;

// Buffered XML is passed on at the end of the row that reaches this size, so the buffer can exceed
// it by up to one row.
constexpr std::size_t kFlushAt = 1 << 16;
constexpr std::size_t kMaxCellText = 32767;  // what a spreadsheet cell holds

// Drops the characters a worksheet name may not hold. A name with nothing left is numbered from
// its position: index 1 gives "Planilha2".
std::string SheetName(const std::string& name, std::size_t index) {
  std::string out;
  for (char c : name)
    if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) out += c;
  if (out.size() > 31) out.resize(31);  // a byte limit here; the names we give are short
  return out.empty() ? "Planilha" + std::to_string(index + 1) : out;
}

// The width a spreadsheet stores for a column that shows `chars` digits of its default font.
double StoredWidth(double chars) {
  // Seven pixels a digit plus five of padding, then back to character units cut to 1/256: 10
  // digits make 75 pixels, stored as 10.7109375.
  const double pixels = std::floor(chars * 7 + 0.5) + 5;
  return std::floor(pixels / 7 * 256) / 256;
}

// One sheet's XML, appended cell by cell and handed to the archive in large pieces.
class SheetXml {
 public:
  explicit SheetXml(xport::ZipWriter& zip) : zip_(zip) { buf_.reserve(kFlushAt + 4096); }

  void Raw(std::string_view s) { buf_ += s; }

  // Must come before the row's cells, since Open builds each cell reference from row_. Rows count
  // from 1.
  void Row(std::size_t row) {
    row_ = row;
    buf_ += "<row r=\"";
    Integer(row);
    buf_ += "\">";
  }
  void EndRow() {
    buf_ += "</row>";
    if (buf_.size() >= kFlushAt) Flush();
  }

  void Text(std::size_t col, std::string_view text, CellStyle style = CellStyle::Plain) {
    if (text.empty()) return;  // an empty cell is no cell
    // The limit is applied to bytes, so text with multi-byte characters is cut somewhat earlier
    // than a count of characters would cut it.
    if (text.size() > kMaxCellText) {
      std::size_t cut = kMaxCellText;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
      text = text.substr(0, cut);
    }
    Open(col, style);
    buf_ += " t=\"inlineStr\"><is><t";
    // Without this attribute a reader may drop spaces and line ends at the edges of the text.
    if (text.front() == ' ' || text.back() == ' ' || text.front() == '\n' || text.back() == '\n')
      buf_ += " xml:space=\"preserve\"";
    buf_ += '>';
    xport::AppendEscaped(buf_, text);
    buf_ += "</t></is></c>";
  }

  void Number(std::size_t col, double v, CellStyle style) {
    Open(col, style);
    buf_ += "><v>";
    char tmp[64];
    // Shortest text that reads back as the same double; plain digits in the usual range.
    const double a = std::fabs(v);
    // 1234.5 is written as 1234.5, while values below 0.00001 or from 1e15 up may take an
    // exponent, which keeps the text well within tmp. Zero is tested apart because it falls below
    // the lower bound.
    const auto fmt = a == 0 || (a >= 1e-5 && a < 1e15) ? std::chars_format::fixed : std::chars_format::general;
    buf_.append(tmp, std::to_chars(tmp, tmp + sizeof tmp, v, fmt).ptr);
    buf_ += "</v></c>";
  }

  void Flush() {
    zip_.Write(buf_);
    buf_.clear();
  }

 private:
  // Leaves the start tag open: Text goes on with the type attribute and Number with the closing
  // bracket.
  void Open(std::size_t col, CellStyle style) {
    buf_ += "<c r=\"";
    ColumnName(col);
    Integer(row_);
    buf_ += '"';
    if (style != CellStyle::Plain) {
      buf_ += " s=\"";
      Integer(static_cast<std::size_t>(style));
      buf_ += '"';
    }
  }
  void ColumnName(std::size_t col) {
    char tmp[4];
    int n = 0;
    // Letters count from A = 1 with no zero digit, hence the c - 1. They come out last first:
    // column 27 starts with c = 28, yields B, then c = 1 yields A, and the loop below turns them
    // round into AB.
    for (std::size_t c = col + 1; c > 0; c = (c - 1) / 26) tmp[n++] = static_cast<char>('A' + (c - 1) % 26);
    while (n > 0) buf_ += tmp[--n];
  }
  void Integer(std::size_t v) {
    char tmp[24];
    buf_.append(tmp, std::to_chars(tmp, tmp + sizeof tmp, v).ptr);
  }

  xport::ZipWriter& zip_;
  std::string buf_;
  std::size_t row_ = 0;
};

// Writes one worksheet into the member the caller has begun. The order of the blocks, from views
// through columns and rows to margins, is fixed by the worksheet schema.
void WriteSheet(xport::ZipWriter& zip, const ExportSheet& sheet) {
  const auto cols = xport::PlanColumns(sheet);
  RecordSet& set = *sheet.set;
  SheetXml x(zip);
  x.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheetViews><sheetView workbookViewId=\"0\">"
        "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
        "<selection pane=\"bottomLeft\"/></sheetView></sheetViews>"
        "<sheetFormatPr defaultRowHeight=\"15\"/>");
  // The schema wants at least one entry inside cols, so the element is left out when there are no
  // columns.
  if (!cols.empty()) {
    x.Raw("<cols>");
    for (std::size_t k = 0; k < cols.size(); ++k) {
      const FieldDef& d = set.Fields()[static_cast<std::size_t>(cols[k].field)];
      double width = d.kind == FieldKind::String ? std::clamp(d.size, 6, 45) : d.kind == FieldKind::DateTime ? 16 : 14;
      // The title wins over the limits above: a field of size 60 is held to 45, but a title of 50
      // bytes still widens it to 52.
      width = std::max(width, static_cast<double>(cols[k].title.size()) + 2);
      char tmp[128];
      std::snprintf(tmp, sizeof tmp, "<col min=\"%zu\" max=\"%zu\" width=\"%.8g\" customWidth=\"1\"/>", k + 1, k + 1,
                    StoredWidth(width));
      x.Raw(tmp);
    }
    x.Raw("</cols>");
  }
  x.Raw("<sheetData>");
  x.Row(1);
  for (std::size_t k = 0; k < cols.size(); ++k) x.Text(k, cols[k].title, CellStyle::Title);
  x.EndRow();
  // Data starts under the title row, which the pane above keeps frozen. The number grows with the
  // rows written and does not depend on r.
  std::size_t row = 2;
  std::string text;
  xport::ForRows(sheet, [&](int r) {
    x.Row(row++);
    for (std::size_t k = 0; k < cols.size(); ++k) {
      const auto& c = cols[k];
      if (c.kind == FieldKind::String) {
        text = set.CellDisplayText(r, c.field);
        x.Text(k, text);
        continue;
      }
      const auto v = set.CellView(r, c.field);
      const double* d = std::get_if<double>(&v);
      // A cell without a double is left out; its neighbours keep their places because each cell
      // carries its own reference.
      if (!d) continue;
      if (c.kind == FieldKind::DateTime) {
        // The zero date means no date and leaves the cell out, as CsvDate leaves it blank.
        if (*d != 0) x.Number(k, *d, *d == std::floor(*d) ? CellStyle::Date : CellStyle::DateTime);
      } else {
        const int dec = xport::DecimalsFor(c, *d);
        // The style changes only what is shown; the cell keeps the full value, whereas CSV rounds
        // to the decimals. A column with three decimals has no style of its own and falls to
        // Plain.
        x.Number(k, *d, dec == 2 ? CellStyle::Amount : dec == 0 ? CellStyle::Whole : CellStyle::Plain);
      }
    }
    x.EndRow();
  });
  x.Raw("</sheetData>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</worksheet>");
  // EndRow passes on full buffers only and SheetXml has no flushing destructor, so without this
  // call the tail of the sheet would be lost.
  x.Flush();
}

// For small parts built whole in memory; the worksheets use Begin and End directly so that they
// can stream between them.
void Member(xport::ZipWriter& zip, const std::string& name, const std::string& xml) {
  zip.Begin(name);
  zip.Write(xml);
  zip.End();
}

}  // namespace

std::string WriteFailed(const std::string& path, const std::error_code& ec);  // export.cpp

void WriteXlsx(const std::string& path, const std::vector<ExportSheet>& sheets) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // Names are compared after cleaning, so "A/B" and "AB" clash as surely as "Itens" and "ITENS".
    // This runs before the file is opened.
    names.push_back(SheetName(sheets[i].name, i));
    // A spreadsheet tells sheets apart by name whatever the case.
    const auto same = [&](const std::string& n) {
      return std::equal(n.begin(), n.end(), names.back().begin(), names.back().end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (std::any_of(names.begin(), names.end() - 1, same)) throw ExportError("Nome de planilha inválido: " + sheets[i].name);
  }
  const std::error_code ec = WriteReplacing(path, [&](const std::string& target) {
    xport::ZipWriter zip(target);
    if (zip.Failed()) return zip.Error();
    Member(zip, "[Content_Types].xml", xport::ContentTypesXml(sheets.size()));
    Member(zip, "_rels/.rels", xport::PackageRelsXml());
    Member(zip, "xl/workbook.xml", xport::WorkbookXml(names));
    Member(zip, "xl/_rels/workbook.xml.rels", xport::WorkbookRelsXml(sheets.size()));
    Member(zip, "xl/styles.xml", xport::StylesXml());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      // The number in the path must match the one WorkbookRelsXml and ContentTypesXml produce,
      // which also count from 1.
      zip.Begin("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml");
      WriteSheet(zip, sheets[i]);
      zip.End();
    }
    zip.Close();
    // Read after Close, because writing the directory or closing the file can be what fails.
    // Earlier failures are still here, as the writer keeps its first error.
    return zip.Error();
  });
  if (ec) throw ExportError(WriteFailed(path, ec));
}

}  // namespace plat
