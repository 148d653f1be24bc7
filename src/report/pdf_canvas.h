#pragma once
// A report canvas that writes the PDF itself: A4, the standard Helvetica fonts (nothing
// embedded, WinAnsi text), one text command per cell and each page's content deflated as
// it is done. Qt's PDF engine lays out and records every glyph, which on a return of
// 100,000 payments took many seconds; this writes a long report in a fraction of one.
#include <cstdio>
#include <string>
#include <vector>

#include "report/report_canvas.h"

namespace report {

class PdfCanvas : public ReportCanvas {
 public:
  // Opens (replaces) the file; Ok() tells whether it could.
  explicit PdfCanvas(const std::string& path);
  ~PdfCanvas() override;
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  bool Ok() const { return file_ != nullptr && !failed_; }
  // Ends the last page and writes the document's directory. False when the file could
  // not be written.
  bool Finish(const std::string& title, const std::string& creator);

  double Width() const override;
  double Height() const override;
  double LineHeight(const TextStyle& s) override;
  double Ascent(const TextStyle& s) override;
  double Advance(const TextStyle& s, std::string_view utf8) override;
  std::string Elided(const TextStyle& s, std::string_view utf8, double width) override;
  void Text(const TextStyle& s, double x, double baseline, std::string_view utf8, Rgb color) override;
  void FillRect(double x, double y, double w, double h, Rgb color) override;
  void Line(double x1, double y1, double x2, double y2, Rgb color) override;
  void NewPage() override;

 private:
  int NewObject();
  void Put(std::string_view s);
  void EndText();
  void Fill(Rgb c);
  void Num(double v);
  void EndPage();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  long written_ = 0;
  std::vector<long> offsets_;  // by object number; 0 is the free head
  std::vector<int> pages_;
  std::string content_;  // the page being drawn
  std::vector<unsigned char> packed_;
  std::string ansi_;
  bool inText_ = false;
  int font_ = -1;
  double fontPoints_ = 0;
  Rgb fill_{};
  bool fillSet_ = false;
};

// UTF-8 as the WinAnsi bytes the standard fonts show; a character they lack becomes "?".
std::string ToWinAnsi(std::string_view utf8);

}  // namespace report
