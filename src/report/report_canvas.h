#pragma once
// What the report's pages are drawn on: a PDF written here, or a Qt painter (a printer, a
// widget). Lengths in the canvas's own units, from the top left of the area to paint.
#include <cstdint>
#include <string>
#include <string_view>

namespace report {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class Face { Regular, Bold, Italic };

struct TextStyle {
  Face face = Face::Regular;
  double points = 9;
};

class ReportCanvas {
 public:
  virtual ~ReportCanvas() = default;

  // The area to paint on a page.
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  virtual double LineHeight(const TextStyle& s) = 0;
  virtual double Ascent(const TextStyle& s) = 0;
  virtual double Advance(const TextStyle& s, std::string_view utf8) = 0;
  // The text cut at its end with "…" to fit the width.
  virtual std::string Elided(const TextStyle& s, std::string_view utf8, double width) = 0;

  virtual void Text(const TextStyle& s, double x, double baseline, std::string_view utf8, Rgb color) = 0;
  virtual void FillRect(double x, double y, double w, double h, Rgb color) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, Rgb color) = 0;
  virtual void NewPage() = 0;
};

}  // namespace report
