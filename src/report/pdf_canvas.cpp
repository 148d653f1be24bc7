/*
 * Writes a PDF file directly, object by object, as pages are completed. Drawing calls append
 * operators to content_, and EndPage compresses that buffer, writes it with its page object and
 * starts afresh. Each object's byte position goes into offsets_ under its number, which Finish
 * turns into the cross-reference table. Callers measure from the top left corner inside the
 * margins, in points, and the drawing methods flip that to PDF's bottom-left origin. Write errors
 * are only remembered, so the result of Finish is what tells whether the file is complete.
 */
#include "report/pdf_canvas.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

#include "report/helvetica_widths.h"

namespace report {

namespace {

// A4 and the report's margins (15 mm, the bottom 12 mm), in points.
constexpr double kMm = 72 / 25.4;
constexpr double kPageW = 210 * kMm, kPageH = 297 * kMm;
constexpr double kLeft = 15 * kMm, kTop = 15 * kMm, kRight = 15 * kMm, kBottom = 12 * kMm;
// Helvetica's bounding box: the line a font of one point takes, and its part above the base.
constexpr double kLine = 1.156, kAscent = 0.931;

// Objects written first, in this order; the page tree and the info are written last.
enum : int { kCatalog = 1, kPages, kResources, kFontRegular, kFontBold, kFontItalic, kInfo, kFirstFree };

// The code points of WinAnsi's 0x80-0x9F, in order (0: unused).
constexpr char32_t kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Next code point of UTF-8 text; a broken sequence reads as U+FFFD, one byte consumed.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // Needs i inside s. For C3 A9 the lead byte gives length 2, its mask 0x1F leaves 3, and six more
  // bits make 0xE9. A stray continuation byte gets length 0.
  const auto b = static_cast<unsigned char>(s[i]);
  const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : b & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
      // possible start.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

// The result is never below 0x20, which Elided relies on to index the width table. Controls and
// characters outside WinAnsi become a question mark.
unsigned char AnsiOf(char32_t cp) {
  if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 32; ++k)
    if (kAnsi80[k] == cp && cp != 0) return static_cast<unsigned char>(0x80 + k);
  return '?';
}

void AppendAnsi(std::string& out, std::string_view utf8) {
  // Replaces what out held; callers pass the same buffer again to reuse its memory.
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x20 && b < 0x7F) {  // the usual case, kept short
      out += static_cast<char>(b);
      ++i;
    } else {
      out += static_cast<char>(AnsiOf(NextCodePoint(utf8, i)));
    }
  }
}

// The oblique face has the same widths as the regular one.
const std::uint16_t* WidthsOf(Face f) { return f == Face::Bold ? pdf::kHelveticaBold : pdf::kHelvetica; }

double AnsiAdvance(const TextStyle& s, std::string_view ansi) {
  const std::uint16_t* w = WidthsOf(s.face);
  long units = 0;
  for (char ch : ansi) {
    const auto b = static_cast<unsigned char>(ch);
    units += b >= 32 ? w[b - 32] : 0;
  }
  // Widths are in thousandths of the font size: 1112 units at 10 points make 11.12 points.
  return static_cast<double>(units) * s.points / 1000;
}

// A text string for the document's information: UTF-16 with its byte order mark, in hex.
std::string InfoText(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  auto unit = [&](unsigned u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  };
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      // Beyond 16 bits a surrogate pair is needed: 0x1F600 leaves 0xF600, written as D83D DE00.
      cp -= 0x10000;
      unit(0xD800 + static_cast<unsigned>(cp >> 10));
      unit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
      unit(static_cast<unsigned>(cp));
    }
  }
  return out + ">";
}

}  // namespace

std::string ToWinAnsi(std::string_view utf8) {
  std::string out;
  AppendAnsi(out, utf8);
  return out;
}

// offsets_ starts with a slot for each fixed object number, so NewObject hands out 8 onwards. If
// the file can't be opened, later writes do nothing and Finish returns false.
PdfCanvas::PdfCanvas(const std::string& path) : offsets_(kFirstFree, 0) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return;
  // The bytes above 127 in the second line mark the file as binary for programs that transfer it.
  Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  auto object = [this](int id, const std::string& body) {
    // Must be noted before Put, which moves written_ on.
    offsets_[static_cast<std::size_t>(id)] = written_;
    Put(std::to_string(id) + " 0 obj\n" + body + "\nendobj\n");
  };
  object(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
  // F0, F1 and F2 have to follow the numeric order of Face, since Text builds the font name from
  // that value.
  object(kResources, "<< /Font << /F0 4 0 R /F1 5 0 R /F2 6 0 R >> >>");
  const char* fonts[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};
  for (int k = 0; k < 3; ++k)
    object(kFontRegular + k,
           std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + fonts[k] + " /Encoding /WinAnsiEncoding >>");
  content_.reserve(1 << 16);
}

PdfCanvas::~PdfCanvas() {
  // Reached with an open file only when Finish didn't run; that file lacks its page tree and
  // cross-reference table.
  if (file_) std::fclose(file_);
}

void PdfCanvas::Put(std::string_view s) {
  // After the first failure nothing more is written.
  if (!file_ || failed_) return;
  if (std::fwrite(s.data(), 1, s.size(), file_) != s.size()) failed_ = true;
  written_ += static_cast<long>(s.size());
}

int PdfCanvas::NewObject() {
  // A placeholder: the caller sets the offset just before writing the object.
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size()) - 1;
}

double PdfCanvas::Width() const { return kPageW - kLeft - kRight; }
double PdfCanvas::Height() const { return kPageH - kTop - kBottom; }
double PdfCanvas::LineHeight(const TextStyle& s) { return s.points * kLine; }
double PdfCanvas::Ascent(const TextStyle& s) { return s.points * kAscent; }

double PdfCanvas::Advance(const TextStyle& s, std::string_view utf8) {
  AppendAnsi(ansi_, utf8);
  return AnsiAdvance(s, ansi_);
}

// Keeps the whole characters that fit beside the ellipsis. The ellipsis is added even to a text
// that would fit, so that test is the caller's; with too little room it stands alone.
std::string PdfCanvas::Elided(const TextStyle& s, std::string_view utf8, double width) {
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  // 0x85 is the ellipsis in WinAnsi.
  const double room = width - AnsiAdvance(s, "\x85");
  const std::uint16_t* w = WidthsOf(s.face);
  double used = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t next = i;
    const unsigned char b = AnsiOf(NextCodePoint(utf8, next));
    used += w[b - 32] * s.points / 1000;
    if (used > room) break;
    i = next;
  }
  return std::string(utf8.substr(0, i)) + std::string(kEllipsis);
}

void PdfCanvas::Num(double v) {
  char buf[32];
  // Rounded beforehand so that a tiny negative value prints as 0.00, not -0.00. to_chars writes a
  // point in any locale, as PDF requires.
  const double rounded = std::round(v * 100) / 100;
  content_.append(buf, std::to_chars(buf, buf + sizeof buf, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 2).ptr);
  content_ += ' ';
}

void PdfCanvas::Fill(Rgb c) {
  // The colour holds until changed within a page, so repeating it would only lengthen the content.
  if (fillSet_ && c == fill_) return;
  fill_ = c;
  fillSet_ = true;
  Num(c.r / 255.0);
  Num(c.g / 255.0);
  Num(c.b / 255.0);
  content_ += "rg\n";
}

// Paths may not be drawn inside a text object, so rectangles and lines close it first. Font and
// colour outlive it and needn't be sent again.
void PdfCanvas::EndText() {
  if (!inText_) return;
  content_ += "ET\n";
  inText_ = false;
}

void PdfCanvas::Text(const TextStyle& s, double x, double baseline, std::string_view utf8, Rgb color) {
  AppendAnsi(ansi_, utf8);
  Fill(color);
  // Consecutive texts share one text object.
  if (!inText_) {
    content_ += "BT\n";
    inText_ = true;
  }
  const int font = static_cast<int>(s.face);
  if (font != font_ || s.points != fontPoints_) {
    content_ += "/F" + std::to_string(font) + ' ';
    Num(s.points);
    content_ += "Tf\n";
    font_ = font;
    fontPoints_ = s.points;
  }
  // Tm sets an absolute position, so no text depends on where the previous one ended.
  content_ += "1 0 0 1 ";
  Num(kLeft + x);
  // A baseline 100 points below the top margin becomes 841.89 - 42.52 - 100 = 699.37 from the
  // page's bottom.
  Num(kPageH - kTop - baseline);
  content_ += "Tm (";
  for (char ch : ansi_) {
    // Unescaped, these would end the string or change its meaning.
    if (ch == '(' || ch == ')' || ch == '\\') content_ += '\\';
    content_ += ch;
  }
  content_ += ") Tj\n";
}

void PdfCanvas::FillRect(double x, double y, double w, double h, Rgb color) {
  EndText();
  Fill(color);
  Num(kLeft + x);
  // PDF wants the lower corner, hence the height is subtracted as well.
  Num(kPageH - kTop - y - h);
  Num(w);
  Num(h);
  content_ += "re f\n";
}

void PdfCanvas::Line(double x1, double y1, double x2, double y2, Rgb color) {
  EndText();
  // The stroke colour is separate from the fill colour, so it bypasses Fill and is sent for each
  // line.
  Num(color.r / 255.0);
  Num(color.g / 255.0);
  Num(color.b / 255.0);
  content_ += "RG 0.4 w ";
  Num(kLeft + x1);
  Num(kPageH - kTop - y1);
  content_ += "m ";
  Num(kLeft + x2);
  Num(kPageH - kTop - y2);
  content_ += "l S\n";
}

void PdfCanvas::EndPage() {
  EndText();
  // The bound is the worst case; compress2 then sets size to the real length, which the stream's
  // Length must match.
  uLongf size = compressBound(static_cast<uLong>(content_.size()));
  packed_.resize(size);
  if (compress2(packed_.data(), &size, reinterpret_cast<const Bytef*>(content_.data()), static_cast<uLong>(content_.size()),
                Z_BEST_SPEED) != Z_OK)
    failed_ = true;
  const int contents = NewObject();
  offsets_[static_cast<std::size_t>(contents)] = written_;
  Put(std::to_string(contents) + " 0 obj\n<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n");
  Put(std::string_view(reinterpret_cast<const char*>(packed_.data()), size));
  Put("\nendstream\nendobj\n");
  const int page = NewObject();
  offsets_[static_cast<std::size_t>(page)] = written_;
  char mediaBox[64];
  std::snprintf(mediaBox, sizeof mediaBox, "[0 0 %.2f %.2f]", kPageW, kPageH);
  Put(std::to_string(page) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox +
      " /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n");
  // Finish lists the pages in this order.
  pages_.push_back(page);
  content_.clear();
  // Each page's content starts from the default state.
  font_ = -1;
  fillSet_ = false;
}

void PdfCanvas::NewPage() { EndPage(); }

bool PdfCanvas::Finish(const std::string& title, const std::string& creator) {
  if (!file_) return false;
  // The last page is still in the buffer. It is written even when blank, so a document has at
  // least one page.
  EndPage();
  std::string kids;
  kids.reserve(pages_.size() * 10);
  for (int p : pages_) kids += std::to_string(p) + " 0 R ";
  // Object 2 was reserved at the start because its list of pages is known only now.
  offsets_[kPages] = written_;
  Put("2 0 obj\n<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [" + kids + "] >>\nendobj\n");
  offsets_[kInfo] = written_;
  Put("7 0 obj\n<< /Title " + InfoText(title) + " /Creator " + InfoText(creator) + " /Producer " + InfoText(creator) +
      " >>\nendobj\n");
  const long xref = written_;
  std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t i = 1; i < offsets_.size(); ++i) {
    // The format demands entries of exactly 20 bytes, including the space before the line end.
    std::snprintf(entry, sizeof entry, "%010ld 00000 n \n", offsets_[i]);
    table += entry;
  }
  Put(table);
  Put("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" +
      std::to_string(xref) + "\n%%EOF\n");
  // Closing flushes the last buffered bytes, so a full disk may show only here. With file_
  // cleared, neither the destructor nor a second Finish touches it again.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed && !failed_;
}

}  // namespace report
