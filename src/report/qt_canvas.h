#pragma once
// A report canvas over a Qt painter: the printer chosen in the print dialog, or a widget.
// The canvas unit is `unit` device pixels (a point on a printer, a pixel on screen).
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSizeF>

#include <map>
#include <utility>

#include "report/report_canvas.h"

class QPagedPaintDevice;

namespace report {

class QtCanvas : public ReportCanvas {
 public:
  // `base` gives the family (and, at its own size, the font itself); `pages` turns pages.
  QtCanvas(QPainter& painter, const QFont& base, double unit, QSizeF area, QPagedPaintDevice* pages = nullptr);

  double Width() const override { return area_.width(); }
  double Height() const override { return area_.height(); }
  double LineHeight(const TextStyle& s) override { return Metrics(s).height() / unit_; }
  double Ascent(const TextStyle& s) override { return Metrics(s).ascent() / unit_; }
  double Advance(const TextStyle& s, std::string_view utf8) override;
  std::string Elided(const TextStyle& s, std::string_view utf8, double width) override;
  void Text(const TextStyle& s, double x, double baseline, std::string_view utf8, Rgb color) override;
  void FillRect(double x, double y, double w, double h, Rgb color) override;
  void Line(double x1, double y1, double x2, double y2, Rgb color) override;
  void NewPage() override;

 private:
  struct Font {
    QFont font;
    QFontMetricsF metrics;
  };
  Font& FontOf(const TextStyle& s);
  const QFontMetricsF& Metrics(const TextStyle& s) { return FontOf(s).metrics; }

  QPainter& p_;
  QFont base_;
  double unit_;
  QSizeF area_;
  QPagedPaintDevice* pages_;
  std::map<std::pair<int, double>, Font> fonts_;
  const QFont* current_ = nullptr;
  bool penSet_ = false;
  Rgb pen_{};
};

}  // namespace report
