#pragma once
// The bar picture of a return's payables by situation, drawn on any report canvas: the
// review's widget, the printer and the PDF show the same thing.
#include "report/report_canvas.h"
#include "report/situation_summary.h"

namespace report {

// The review grid's situation colours; the situations it shows in its own colour get greys.
Rgb SituationRgb(Situation s);

// Height the picture takes with text whose line is `lineHeight` high.
double SituationPictureHeight(double lineHeight, const SituationSummary& summary);
// Draws the bar of amounts (of counts when every amount is zero) and, under it, each
// situation with its count and total and the grand total, in `base` text. Returns the
// height used.
double DrawSituationPicture(ReportCanvas& c, double left, double top, double width, const TextStyle& base,
                            const SituationSummary& summary);

}  // namespace report
