/*
 * Lays a report out from top to bottom in two runs of the same code, the first counting pages and
 * the second painting them. Each section draws at `y_` and then moves it down, asking Need for
 * room before blocks that must stay whole. Both runs have to move `y_` and `page_` alike, so only
 * drawing depends on `paint_`; measuring and page breaks do not. WrapText supplies the line breaks
 * for counting and for painting.
 */
#include "report/report_layout.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/datetime.h"
#include "report/situation_picture.h"

namespace report {

namespace {

constexpr Rgb kBlack{0, 0, 0}, kFooterGrey{90, 90, 90}, kRuleGrey{160, 160, 160}, kHeaderFill{225, 225, 225},
    kShade{244, 244, 244}, kMotivoGrey{60, 60, 60}, kNaoConciliado{96, 96, 96};

constexpr TextStyle kNormal{Face::Regular, 9}, kSmall{Face::Regular, 8}, kSmallBold{Face::Bold, 8},
    kItalic{Face::Italic, 8}, kTitle{Face::Bold, 14}, kSection{Face::Bold, 11};

enum class Align { Left, Right };

struct Column {
  const char* key;
  double share;  // of the width
  Align align = Align::Left;
};

// The shares add up to 1, so the columns fill the width. Their order is tied to the `values` array
// in Payables, where VALOR has no string, and SITUACAO must stay last to get its colour.
const Column kPayableColumns[] = {{"LINHA", 0.06, Align::Right}, {"DOCUMENTO", 0.13},  {"NOSSO_NUMERO", 0.15},
                                  {"FORNECEDOR", 0.25},          {"VENCIMENTO", 0.12}, {"VALOR", 0.13, Align::Right},
                                  {"SITUACAO", 0.16}};

// Start of the UTF-8 character after the one at i.
std::size_t NextChar(std::string_view s, std::size_t i) {
  // Skips the continuation bytes (10xxxxxx), so text is never cut inside a character: in "ção",
  // from 0 it returns 2.
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Holds references to the canvas, the report and the emission text, which must outlive it.
class Pass {
 public:
  Pass(ReportCanvas& canvas, const ReturnReport& report, int totalPages, const std::string& emitted)
      : c_(canvas), r_(report), total_(totalPages), paint_(totalPages > 0), emitted_(emitted) {
    width_ = c_.Width();
    bottom_ = c_.Height();
    smallH_ = c_.LineHeight(kSmall) * 1.25;
    footerH_ = smallH_ * 2;
  }

  int Run() {
    Header();
    Summary();
    Payables();
    Problems();
    Footer();
    return page_;
  }

 private:
  // A line of text in a band of height h, centred on it.
  double Baseline(const TextStyle& s, double top, double h) { return top + (h - c_.LineHeight(s)) / 2 + c_.Ascent(s); }

  // Draws at `y_` without moving it; the caller advances, in the measuring pass too.
  void Band(double h, const std::string& text, const TextStyle& s, Align align = Align::Left, Rgb color = kBlack) {
    if (!paint_ || text.empty()) return;
    const double x = align == Align::Right ? width_ - c_.Advance(s, text) : 0;
    c_.Text(s, x, Baseline(s, y_, h), text, color);
  }

  // One line of a cell, cut with "…" where it does not fit.
  void Cell(double x, double w, const std::string& text, const TextStyle& s, Align align, Rgb color = kBlack) {
    if (!paint_ || text.empty()) return;
    // With `smallH_` 10 and a cell 50 wide, the padding is 1.5 a side and 47 is left for text.
    const double pad = smallH_ * 0.15, room = w - 2 * pad;
    double width = c_.Advance(s, text);
    std::string cut;
    const bool elide = width > room;
    if (elide) {
      cut = c_.Elided(s, text, room);
      // Measured again after the cut, or right-aligned text would be placed by its uncut width.
      width = c_.Advance(s, cut);
    }
    const double left = align == Align::Right ? x + w - pad - width : x + pad;
    c_.Text(s, left, Baseline(s, y_, smallH_), elide ? cut : text, color);
  }

  // A text over as many lines as it takes, each in a band of its own.
  void Wrapped(double x, double w, const std::string& text, const TextStyle& s, Rgb color = kBlack) {
    // Leaves `y_` alone: the caller moves it by the LinesOf count, which must be taken at the same
    // width and style for the rows below to clear the text.
    if (!paint_) return;
    double top = y_;
    for (const std::string& line : WrapText(c_, s, text, w)) {
      c_.Text(s, x, Baseline(s, top, smallH_), line, color);
      top += smallH_;
    }
  }

  int LinesOf(const std::string& text, const TextStyle& s, double w) {
    // Text that fits skips the wrapping. Empty text counts as one line, so a row never has zero
    // height.
    if (c_.Advance(s, text) <= w) return 1;
    return std::max<int>(1, static_cast<int>(WrapText(c_, s, text, w).size()));
  }

  void Fill(double h, Rgb color) {
    if (paint_) c_.FillRect(0, y_, width_, h, color);
  }

  void Footer() {
    const double top = bottom_ - footerH_ + smallH_ * 0.5;
    if (paint_) c_.Line(0, top, width_, top, kRuleGrey);
    // Band draws at `y_`, so it is lent to the footer and then put back. With a page height of 800
    // and `smallH_` 10, the rule lies at 785 and the text band runs from 787 to 797.
    const double saved = y_;
    y_ = top + smallH_ * 0.2;
    Band(smallH_, r_.titulo, kSmall, Align::Left, kFooterGrey);
    Band(smallH_, emitted_ + "  \xC2\xB7  " + Msg("PAGINA", {std::to_string(page_), std::to_string(total_)}), kSmall,
         Align::Right, kFooterGrey);
    y_ = saved;
  }

  // The footer goes first, while `page_` is still the number of the page being left. `repeat_`
  // runs last, as it draws the table's header at the new top and moves `y_` below it.
  void NewPage() {
    Footer();
    if (paint_) c_.NewPage();
    ++page_;
    y_ = 0;
    if (repeat_) repeat_();
  }

  // Room for h more on this page, or a new page.
  void Need(double h) {
    // At height 800 with a footer of 20, a row of 10 at 775 would reach 785, past 780, and goes to
    // the next page. The `y_ > 0` test stops a block too tall for a page from leaving a blank one
    // behind when already at the top.
    if (y_ + h > bottom_ - footerH_ && y_ > 0) NewPage();
  }

  void Header() {
    const double h = c_.LineHeight(kTitle) * 1.4;
    Band(h, r_.titulo, kTitle);
    y_ += h;
    const double labelW = width_ * 0.18;
    for (const auto& [label, value] : r_.cabecalho) {
      Cell(0, labelW, label, kSmallBold, Align::Left);
      Cell(labelW, width_ - labelW, value, kSmall, Align::Left);
      y_ += smallH_;
    }
    y_ += smallH_;
  }

  void SectionTitle(const std::string& text) {
    const double h = c_.LineHeight(kSection) * 1.5;
    // Asks for three small lines beyond the title, so that a title is not left alone at the foot
    // of a page.
    Need(h + smallH_ * 3);
    Band(h, text, kSection);
    y_ += h;
  }

  void Summary() {
    SectionTitle(Msg("RESUMO"));
    const double barH = SituationPictureHeight(c_.LineHeight(kNormal), r_.resumo);
    // The whole height is reserved first, so the picture is not split across pages.
    Need(barH);
    if (paint_) DrawSituationPicture(c_, 0, y_, width_, kNormal, r_.resumo);
    y_ += barH + smallH_;

    // The same totals as a table, for a printout in black and white.
    const double c1 = width_ * 0.4, c2 = width_ * 0.2, c3 = width_ * 0.25;
    auto row = [&](const std::string& name, long long count, std::int64_t cents, const TextStyle& s, Rgb color) {
      Cell(0, c1, name, s, Align::Left, color);
      Cell(c1, c2, std::to_string(count), s, Align::Right);
      Cell(c1 + c2, c3, FormatCents(cents), s, Align::Right);
      y_ += smallH_;
    };
    Cell(0, c1, Msg("SITUACAO"), kSmallBold, Align::Left);
    Cell(c1, c2, Msg("QUANTIDADE"), kSmallBold, Align::Right);
    Cell(c1 + c2, c3, Msg("VALOR"), kSmallBold, Align::Right);
    y_ += smallH_;
    for (std::size_t i = 0; i < kSituationCount; ++i) {
      // Relies on the Situation values running from 0 in the order the table shows.
      const auto s = static_cast<Situation>(i);
      const SituationTotal& t = r_.resumo.Of(s);
      // Only this row is dropped when empty; the other situations show their zero.
      if (s == Situation::Outras && t.count == 0) continue;
      row(Msg(SituationKey(s)), t.count, t.cents, kSmall, SituationRgb(s));
    }
    row(Msg("TOTAL"), r_.resumo.Count(), r_.resumo.Cents(), kSmallBold, kBlack);
    y_ += smallH_;
  }

  void PayableHeader() {
    // The fill precedes the cells, or it would cover their text.
    Fill(smallH_, kHeaderFill);
    double x = 0;
    for (const Column& col : kPayableColumns) {
      Cell(x, width_ * col.share, Msg(col.key), kSmallBold, col.align);
      x += width_ * col.share;
    }
    y_ += smallH_;
  }

  void Payables() {
    SectionTitle(Msg("PENDENCIAS", {std::to_string(r_.pendencias.size())}));
    if (r_.pendencias.empty()) {
      Cell(0, width_, Msg("SEM_PENDENCIAS"), kSmall, Align::Left);
      y_ += smallH_ * 2;
      return;
    }
    PayableHeader();
    // Set only after the title and the first header are placed; a break made for the title would
    // otherwise put a column header above it.
    repeat_ = [this] { PayableHeader(); };
    const double indent = width_ * 0.07 + smallH_ * 0.3, motivoW = width_ - indent - smallH_ * 0.3;
    const Rgb rejected = SituationRgb(Situation::Rejeitado);
    bool shade = false;
    std::vector<int> motivoLines;
    for (const ReportPayable& pay : r_.pendencias) {
      motivoLines.clear();
      // One line for the columns plus those of each motivo: two motivos of 1 and 2 lines make 4.
      // Need gets the total, so a payable and its motivos move to the next page together.
      int lines = 1;
      for (const std::string& m : pay.motivos) {
        motivoLines.push_back(LinesOf(m, kItalic, motivoW));
        lines += motivoLines.back();
      }
      Need(smallH_ * lines);
      // Painted after Need, so the band lands on the page where the row ends up, and before the
      // text it lies under.
      if (shade) Fill(smallH_ * lines, kShade);
      shade = !shade;
      if (paint_) {
        // The null entry is the VALOR column, filled from the formatted `amount`.
        const std::string* values[] = {&pay.linha,      &pay.documento, &pay.nossoNumero, &pay.fornecedor,
                                       &pay.vencimento, nullptr,        &pay.situacao};
        const std::string amount = FormatCents(pay.cents);
        double x = 0;
        for (std::size_t k = 0; k < std::size(kPayableColumns); ++k) {
          const double w = width_ * kPayableColumns[k].share;
          const bool situation = k + 1 == std::size(kPayableColumns);
          Cell(x, w, values[k] ? *values[k] : amount, kSmall, kPayableColumns[k].align,
               situation ? (pay.naoConciliado ? kNaoConciliado : rejected) : kBlack);
          x += w;
        }
      }
      y_ += smallH_;
      for (std::size_t k = 0; k < pay.motivos.size(); ++k) {
        if (motivoLines[k] == 1)
          Cell(indent, motivoW, pay.motivos[k], kItalic, Align::Left, kMotivoGrey);
        else
          Wrapped(indent + smallH_ * 0.15, motivoW, pay.motivos[k], kItalic, kMotivoGrey);
        y_ += smallH_ * motivoLines[k];
      }
    }
    // Cleared before the next section, whose title may break the page and would get this table's
    // header.
    repeat_ = nullptr;
    y_ += smallH_;
  }

  void Problems() {
    // A warning takes the place of the problem list, even if there are problems.
    if (!r_.aviso.empty()) {
      SectionTitle(Msg("PROBLEMAS_TITULO"));
      const int n = LinesOf(r_.aviso, kSmall, width_);
      Need(smallH_ * n);
      Wrapped(0, width_, r_.aviso, kSmall);
      y_ += smallH_ * n;
      return;
    }
    SectionTitle(Msg("PROBLEMAS", {std::to_string(r_.problemas.size())}));
    if (r_.problemas.empty()) {
      Cell(0, width_, Msg("SEM_PROBLEMAS"), kSmall, Align::Left);
      y_ += smallH_;
      return;
    }
    const double lineW = width_ * 0.1, descW = width_ - lineW;
    // Captures the widths by value, because the copy kept in `repeat_` is called from NewPage.
    auto header = [this, lineW, descW] {
      Fill(smallH_, kHeaderFill);
      Cell(0, lineW, Msg("LINHA"), kSmallBold, Align::Right);
      Cell(lineW, descW, Msg("DESCRICAO"), kSmallBold, Align::Left);
      y_ += smallH_;
    };
    header();
    repeat_ = header;
    for (const ReportProblem& pr : r_.problemas) {
      // This width is the room Cell leaves inside its padding, so the line count agrees with what
      // is drawn: with `smallH_` 10 and `descW` 450, both are 447.
      const int n = LinesOf(pr.descricao, kSmall, descW - smallH_ * 0.3);
      Need(smallH_ * n);
      // A problem without a line number is labelled as concerning the whole file.
      Cell(0, lineW, pr.linha.empty() ? Msg("ARQUIVO_TODO") : pr.linha, kSmall, Align::Right);
      if (n == 1)
        Cell(lineW, descW, pr.descricao, kSmall, Align::Left);
      else
        Wrapped(lineW + smallH_ * 0.15, descW - smallH_ * 0.3, pr.descricao, kSmall);
      y_ += smallH_ * n;
    }
    repeat_ = nullptr;
  }

  ReportCanvas& c_;
  const ReturnReport& r_;
  const int total_;
  const bool paint_;
  const std::string& emitted_;
  double width_ = 0, bottom_ = 0, y_ = 0, smallH_ = 0, footerH_ = 0;
  int page_ = 1;
  std::function<void()> repeat_;
};

}  // namespace

// Fills each line greedily. With room for four equal characters, "aa bbbbb" gives "aa", "bbbb",
// "b": the long word starts on its own line, and its tail stays open for the next word to join.
std::vector<std::string> WrapText(ReportCanvas& canvas, const TextStyle& style, std::string_view text, double width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](std::string_view s) { return canvas.Advance(style, s) <= width; };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Runs of spaces give empty words, skipped here, so they shrink to a single space.
    if (word.empty()) continue;
    const std::string joined = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    // A word longer than the line goes over as many lines as it takes.
    while (!fits(word)) {
      // At least one character is taken even if it does not fit, so each turn shortens the word.
      std::size_t cut = NextChar(word, 0);
      for (std::size_t next; cut < word.size() && fits(word.substr(0, next = NextChar(word, cut)));) cut = next;
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    line = std::string(word);
  }
  // Empty or blank text still returns one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

int LayOutReport(ReportCanvas& canvas, const ReturnReport& report, int totalPages, const std::string& emitted) {
  return Pass(canvas, report, totalPages, emitted).Run();
}

void LayOutWholeReport(ReportCanvas& canvas, const ReturnReport& report) {
  const std::string emitted = Msg("EMITIDO_EM", {plat::FormatDateTime("dd/mm/yyyy hh:nn", plat::Now())});
  // The count is at least 1, as `page_` starts there, so the second call does paint. Both share
  // one `emitted` string, so the time stamp cannot differ between them.
  const int pages = LayOutReport(canvas, report, 0, emitted);
  LayOutReport(canvas, report, pages, emitted);
}

}  // namespace report
