/*
 * Draws a horizontal bar split by situation and a three-column legend under it, through the
 * abstract canvas only. All sizes are multiples of the text's line height, so the picture scales
 * with the font. Measuring and drawing share the same height helpers and must change together, or
 * the space a caller reserves will not match what is drawn.
 */
#include "report/situation_picture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "report/return_report.h"

namespace report {

namespace {

constexpr int kLegendColumns = 3;

// The five named situations always, the others only when some payable has one.
std::vector<Situation> LegendOf(const SituationSummary& summary) {
  std::vector<Situation> out{Situation::Liquidado, Situation::Agendado, Situation::Rejeitado, Situation::NaoAgendado,
                             Situation::Antecipado};
  if (summary.Of(Situation::Outras).count > 0) out.push_back(Situation::Outras);
  return out;
}

double BarHeight(double line) { return line * 2.2; }
double LegendRowHeight(double line) { return line * 1.5; }

int LegendRows(const SituationSummary& summary) {
  // Rounds up to whole rows: five situations and the total make 6 entries in 2 rows, and Outras
  // makes 7 in 3.
  const int entries = static_cast<int>(LegendOf(summary).size()) + 1;  // and the total
  return (entries + kLegendColumns - 1) / kLegendColumns;
}

std::string Entry(const std::string& name, const SituationTotal& t) {
  return name + "  " + std::to_string(t.count) + " \xC2\xB7 " + FormatCents(t.cents);
}

// "12,5%" under ten, "37%" from there.
std::string Percent(double pct) {
  // The choice looks at the unrounded value: 9.5 gives "9,5%", 37.4 gives "37%", and 9.96 still
  // gives "10,0%".
  char buf[32];
  std::snprintf(buf, sizeof buf, pct < 10 ? "%.1f%%" : "%.0f%%", pct);
  std::string s = buf;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

}  // namespace

Rgb SituationRgb(Situation s) {
  switch (s) {
    case Situation::Liquidado: return {0, 128, 0};
    case Situation::Agendado: return {128, 128, 0};
    case Situation::Rejeitado: return {255, 0, 0};
    case Situation::NaoAgendado: return {96, 96, 96};
    case Situation::Antecipado: return {0, 0, 255};
    case Situation::Outras: break;
  }
  return {176, 176, 176};
}

// For a line height of 10 and two legend rows this is 22 + 6 + 30 = 58.
double SituationPictureHeight(double lineHeight, const SituationSummary& summary) {
  return BarHeight(lineHeight) + lineHeight * 0.6 + LegendRows(summary) * LegendRowHeight(lineHeight);
}

double DrawSituationPicture(ReportCanvas& c, double left, double top, double width, const TextStyle& base,
                            const SituationSummary& summary) {
  const double line = c.LineHeight(base);
  const double barH = BarHeight(line);
  // One basis serves the whole bar; counts step in when the amounts do not add up to more than
  // zero.
  const bool byAmount = summary.Cents() > 0;
  const double whole = byAmount ? static_cast<double>(summary.Cents()) : static_cast<double>(summary.Count());

  c.FillRect(left, top, width, barH, {235, 235, 235});
  if (whole > 0) {
    // A situation that holds payables stays visible however small its share.
    const double minimum = line * 0.3;
    std::vector<std::pair<Situation, double>> parts;
    double taken = 0;
    for (std::size_t i = 0; i < kSituationCount; ++i) {
      const auto s = static_cast<Situation>(i);
      const SituationTotal& t = summary.Of(s);
      // A negative total is taken as zero, so it gets no segment instead of a negative width.
      const double share =
          (byAmount ? static_cast<double>(std::max<std::int64_t>(t.cents, 0)) : static_cast<double>(t.count)) / whole;
      if (t.count == 0 || share <= 0) continue;
      parts.emplace_back(s, std::max(minimum, width * share));
      taken += parts.back().second;
    }
    // Raising small parts to the minimum can overfill the bar, so all are scaled to fit. With
    // width 100 and minimum 3, shares of 99% and 1% give 99 + 3 = 102, then about 97.1 and 2.9.
    const double scale = taken > 0 ? width / taken : 1;
    const TextStyle bold{Face::Bold, base.points};
    double x = left;
    for (const auto& [s, w] : parts) {
      const double segW = w * scale;
      c.FillRect(x, top, segW, barH, SituationRgb(s));
      const SituationTotal& t = summary.Of(s);
      // Taken from the real figures, not from the segment's width, which the minimum may have
      // stretched.
      const double pct = 100.0 * (byAmount ? static_cast<double>(t.cents) : static_cast<double>(t.count)) / whole;
      const std::string label = Percent(pct);
      const double labelW = c.Advance(bold, label);
      // The label appears only if it leaves a fifth of a line free on each side.
      if (labelW + line * 0.4 < segW)
        c.Text(bold, x + (segW - labelW) / 2, top + (barH - c.LineHeight(bold)) / 2 + c.Ascent(bold), label, {255, 255, 255});
      x += segW;
    }
  }

  const std::vector<Situation> legend = LegendOf(summary);
  const double legendTop = top + barH + line * 0.6, rowH = LegendRowHeight(line), colW = width / kLegendColumns;
  const double box = line * 0.8;
  // Runs one step past the legend; that last entry is the grand total, in bold and without a
  // colour box.
  for (std::size_t i = 0; i <= legend.size(); ++i) {
    // Entries fill row by row: index 4 lands in the second column of the second row.
    const double x = left + static_cast<double>(i % kLegendColumns) * colW;
    const double y = legendTop + static_cast<double>(i / kLegendColumns) * rowH;
    std::string text;
    TextStyle style = base;
    if (i < legend.size()) {
      c.FillRect(x, y + (line - box) / 2, box, box, SituationRgb(legend[i]));
      text = Entry(ReportMessages().Msg(SituationKey(legend[i])), summary.Of(legend[i]));
    } else {
      text = Entry(ReportMessages().Msg("TOTAL"), SituationTotal{summary.Count(), summary.Cents()});
      style.face = Face::Bold;
    }
    const double room = colW - box * 1.5;
    if (c.Advance(style, text) > room) text = c.Elided(style, text, room);
    // Centres the text in the line, then adds the ascent to reach the baseline.
    c.Text(style, x + box * 1.5, y + (line - c.LineHeight(style)) / 2 + c.Ascent(style), text, {0, 0, 0});
  }
  return legendTop - top + LegendRows(summary) * rowH;
}

}  // namespace report
