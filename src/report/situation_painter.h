#pragma once
// The bar picture of a return's payables by situation, painted on any device: the review's
// widget, the PDF and the printer draw the same thing.
#include <QColor>
#include <QPainter>
#include <QRectF>

#include "report/situation_summary.h"

namespace report {

// The review grid's situation colours; the situations it shows in its own colour get greys.
QColor SituationColor(Situation s);

// Height the picture takes at the painter's font for a width.
qreal SituationBarHeight(const QPainter& painter, const SituationSummary& summary, qreal width);
// Paints the bar of amounts (of counts when every amount is zero) and, under it, each
// situation with its count and total and the grand total. Returns the height used.
qreal PaintSituationBar(QPainter& painter, const QRectF& rect, const SituationSummary& summary);

}  // namespace report
