/*
 * Turns canvas calls into QPainter calls: coordinates are multiplied by `unit_` on the way in, and
 * text measures divided by it on the way out. Fonts come from a cache shared by measuring and
 * drawing, and the painter's font and pen are reset only when they change.
 */
#include "report/qt_canvas.h"

#include <QPagedPaintDevice>
#include <QString>

namespace report {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QColor ColorOf(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QFont& base, double unit, QSizeF area, QPagedPaintDevice* pages)
    : p_(painter), base_(base), unit_(unit), area_(area), pages_(pages) {}

// `current_` may hold the address of a cached font because a std::map never moves its entries. A
// style at the base's own point size leaves the size untouched, which also keeps a size set in
// pixels, where `pointSizeF()` is -1.
QtCanvas::Font& QtCanvas::FontOf(const TextStyle& s) {
  const auto key = std::make_pair(static_cast<int>(s.face), s.points);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    QFont f = base_;
    if (s.points != base_.pointSizeF()) f.setPointSizeF(s.points);
    f.setBold(s.face == Face::Bold);
    f.setItalic(s.face == Face::Italic);
    it = fonts_.emplace(key, Font{f, QFontMetricsF(f, p_.device())}).first;
  }
  return it->second;
}

double QtCanvas::Advance(const TextStyle& s, std::string_view utf8) { return Metrics(s).horizontalAdvance(Q(utf8)) / unit_; }

std::string QtCanvas::Elided(const TextStyle& s, std::string_view utf8, double width) {
  return Metrics(s).elidedText(Q(utf8), Qt::ElideRight, width * unit_).toStdString();
}

void QtCanvas::Text(const TextStyle& s, double x, double baseline, std::string_view utf8, Rgb color) {
  const Font& f = FontOf(s);
  if (current_ != &f.font) {
    p_.setFont(f.font);
    current_ = &f.font;
  }
  if (!penSet_ || !(color == pen_)) {
    p_.setPen(ColorOf(color));
    pen_ = color;
    penSet_ = true;
  }
  p_.drawText(QPointF(x * unit_, baseline * unit_), Q(utf8));
}

void QtCanvas::FillRect(double x, double y, double w, double h, Rgb color) {
  p_.setPen(Qt::NoPen);
  // The text pen is gone now; clearing the flag makes the next Text set it again, even for an
  // unchanged colour.
  penSet_ = false;
  p_.setBrush(ColorOf(color));
  p_.drawRect(QRectF(x * unit_, y * unit_, w * unit_, h * unit_));
}

void QtCanvas::Line(double x1, double y1, double x2, double y2, Rgb color) {
  p_.setPen(QPen(ColorOf(color), 0));
  penSet_ = false;
  p_.drawLine(QPointF(x1 * unit_, y1 * unit_), QPointF(x2 * unit_, y2 * unit_));
}

void QtCanvas::NewPage() {
  if (pages_) pages_->newPage();
}

}  // namespace report
