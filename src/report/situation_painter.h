#pragma once
// The situation picture on a Qt painter, for the review's widget.
#include <QColor>
#include <QPainter>
#include <QRectF>

#include "report/situation_summary.h"

namespace report {

QColor SituationColor(Situation s);

// Height the picture takes at the painter's font for a width.
qreal SituationBarHeight(const QPainter& painter, const SituationSummary& summary, qreal width);
// Paints the picture at the painter's font. Returns the height used.
qreal PaintSituationBar(QPainter& painter, const QRectF& rect, const SituationSummary& summary);

}  // namespace report
