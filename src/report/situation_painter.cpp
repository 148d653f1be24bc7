/*
 * Draws a stacked bar, one coloured segment per situation, and under it a three-column legend
 * closed by the grand total. The bar goes by amount when the summary's total is positive and by
 * number of payables otherwise. Sizes are multiples of the font height measured on the painter's
 * own device, so the picture scales with screen, PDF or printer. SituationBarHeight and
 * PaintSituationBar use the same height helpers; a change to the layout must reach both, or the
 * announced height no longer matches the painted one.
 */
#include "report/situation_painter.h"

#include <QFontMetricsF>
#include <vector>

#include "report/return_report.h"

namespace report {

namespace {

constexpr int kLegendColumns = 3;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The five named situations always, the others only when some payable has one.
std::vector<Situation> LegendOf(const SituationSummary& summary) {
  std::vector<Situation> out{Situation::Liquidado, Situation::Agendado, Situation::Rejeitado, Situation::NaoAgendado,
                             Situation::Antecipado};
  if (summary.Of(Situation::Outras).count > 0) out.push_back(Situation::Outras);
  return out;
}

qreal BarHeight(const QFontMetricsF& fm) { return fm.height() * 2.2; }
qreal LegendRowHeight(const QFontMetricsF& fm) { return fm.height() * 1.5; }

// Rounds up to whole rows: five situations and the total make 6 entries and (6 + 2) / 3 = 2 rows;
// with Outras, 7 entries take 3.
int LegendRows(const SituationSummary& summary) {
  const int entries = static_cast<int>(LegendOf(summary).size()) + 1;  // and the total
  return (entries + kLegendColumns - 1) / kLegendColumns;
}

QString Entry(const std::string& name, const SituationTotal& t) {
  return Q(name) + QStringLiteral("  ") + QString::number(t.count) + QStringLiteral(" · ") + Q(FormatCents(t.cents));
}

}  // namespace

QColor SituationColor(Situation s) {
  switch (s) {
    case Situation::Liquidado: return QColor(0, 128, 0);
    case Situation::Agendado: return QColor(128, 128, 0);
    case Situation::Rejeitado: return QColor(255, 0, 0);
    case Situation::NaoAgendado: return QColor(96, 96, 96);
    case Situation::Antecipado: return QColor(0, 0, 255);
    case Situation::Outras: break;
  }
  return QColor(176, 176, 176);
}

qreal SituationBarHeight(const QPainter& painter, const SituationSummary& summary, qreal /*width*/) {
  const QFontMetricsF fm(painter.font(), painter.device());
  return BarHeight(fm) + fm.height() * 0.6 + LegendRows(summary) * LegendRowHeight(fm);
}

qreal PaintSituationBar(QPainter& painter, const QRectF& rect, const SituationSummary& summary) {
  painter.save();
  const QFont base = painter.font();
  const QFontMetricsF fm(base, painter.device());
  const QRectF bar(rect.left(), rect.top(), rect.width(), BarHeight(fm));
  const bool byAmount = summary.Cents() > 0;
  const double whole = byAmount ? static_cast<double>(summary.Cents()) : static_cast<double>(summary.Count());

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(235, 235, 235));
  painter.drawRect(bar);
  if (whole > 0) {
    // A situation that holds payables stays visible however small its share.
    const qreal minimum = fm.height() * 0.3;
    std::vector<std::pair<Situation, qreal>> parts;
    qreal taken = 0;
    for (std::size_t i = 0; i < kSituationCount; ++i) {
      const auto s = static_cast<Situation>(i);
      const SituationTotal& t = summary.Of(s);
      const double share = (byAmount ? static_cast<double>(std::max<std::int64_t>(t.cents, 0)) : t.count) / whole;
      // When the bar goes by amount, a situation totalling zero or less gets no segment and shows
      // only in the legend.
      if (t.count == 0 || share <= 0) continue;
      parts.emplace_back(s, std::max(minimum, bar.width() * share));
      taken += parts.back().second;
    }
    // The minimum widths can push the sum past the bar, so the segments are scaled back to fill it
    // exactly: on a bar of 100 with a minimum of 5, shares of 98% and 2% ask for 98 + 5 = 103 and
    // end at about 95.1 and 4.9.
    const qreal scale = taken > 0 ? bar.width() / taken : 1;
    qreal x = bar.left();
    QFont bold = painter.font();
    bold.setBold(true);
    for (const auto& [s, w] : parts) {
      const QRectF seg(x, bar.top(), w * scale, bar.height());
      // The label below sets a white pen, so each segment must drop it again or it would get an
      // outline.
      painter.setPen(Qt::NoPen);
      painter.setBrush(SituationColor(s));
      painter.drawRect(seg);
      const SituationTotal& t = summary.Of(s);
      const double pct = 100.0 * (byAmount ? static_cast<double>(t.cents) : t.count) / whole;
      // One decimal below 10, none from there on, with a decimal comma: 7.5 gives "7,5%" and 42.4
      // gives "42%".
      const QString label = QString::number(pct, 'f', pct < 10 ? 1 : 0).replace('.', ',') + QLatin1Char('%');
      painter.setFont(bold);
      // The percentage is left out where it would not fit with a margin of 0.4 font heights.
      if (QFontMetricsF(bold, painter.device()).horizontalAdvance(label) + fm.height() * 0.4 < seg.width()) {
        painter.setPen(Qt::white);
        painter.drawText(seg, Qt::AlignCenter, label);
      }
      x += seg.width();
    }
    painter.setFont(base);
  }

  const std::vector<Situation> legend = LegendOf(summary);
  const qreal top = bar.bottom() + fm.height() * 0.6, rowH = LegendRowHeight(fm), colW = rect.width() / kLegendColumns;
  const qreal box = fm.height() * 0.8;
  const QFont normal = base;
  painter.setFont(normal);
  // Runs one step past the situations: the last pass writes the total, in bold and without a
  // colour box, so no later entry needs the font reset.
  for (std::size_t i = 0; i <= legend.size(); ++i) {
    const qreal x = rect.left() + static_cast<qreal>(i % kLegendColumns) * colW;
    const qreal y = top + static_cast<qreal>(i / kLegendColumns) * rowH;
    QString text;
    if (i < legend.size()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(SituationColor(legend[i]));
      painter.drawRect(QRectF(x, y + (fm.height() - box) / 2, box, box));
      text = Entry(ReportMessages().Msg(SituationKey(legend[i])), summary.Of(legend[i]));
    } else {
      SituationTotal total{summary.Count(), summary.Cents()};
      text = Entry(ReportMessages().Msg("TOTAL"), total);
      QFont bold = normal;
      bold.setBold(true);
      painter.setFont(bold);
    }
    painter.setPen(Qt::black);
    const QRectF cell(x + box * 1.5, y, colW - box * 1.5, fm.height());
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font(), painter.device()).elidedText(text, Qt::ElideRight, cell.width()));
  }
  painter.restore();
  return top - rect.top() + LegendRows(summary) * rowH;
}

}  // namespace report
