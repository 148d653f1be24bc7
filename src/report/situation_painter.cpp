/*
 * Adapts the situation picture to Qt: it wraps the caller's painter in a canvas and leaves
 * measuring and drawing to the shared picture code.
 */
#include "report/situation_painter.h"

#include <QFontMetricsF>

#include "report/qt_canvas.h"
#include "report/situation_picture.h"

namespace report {

QColor SituationColor(Situation s) {
  const Rgb c = SituationRgb(s);
  return QColor(c.r, c.g, c.b);
}

// The width plays no part: legend texts are shortened to fit, never wrapped.
qreal SituationBarHeight(const QPainter& painter, const SituationSummary& summary, qreal /*width*/) {
  return SituationPictureHeight(QFontMetricsF(painter.font(), painter.device()).height(), summary);
}

qreal PaintSituationBar(QPainter& painter, const QRectF& rect, const SituationSummary& summary) {
  // Paired with restore, so the caller gets its painter state back.
  painter.save();
  const QFont base = painter.font();
  QtCanvas canvas(painter, base, 1, rect.size());
  const qreal h = DrawSituationPicture(canvas, rect.left(), rect.top(), rect.width(), TextStyle{Face::Regular, base.pointSizeF()},
                                       summary);
  painter.restore();
  return h;
}

}  // namespace report
