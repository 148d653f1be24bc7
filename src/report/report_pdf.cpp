/*
 * Lays a ReturnReport out on pages and paints it on a device, a PDF file in WriteReportPdf.
 * PaintReport runs Pass twice: with a total of 0 it draws nothing and counts the pages, then it
 * paints with that count in the footers. Within a pass the sections move one position, y_, down
 * the page, and Need starts a new page when a block does not fit. Heights and line counts must
 * therefore come out the same in both passes; only drawing may depend on paint_. ReportGui
 * supplies the Qt application that fonts need.
 */
#include "report/report_pdf.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextOption>

#include <functional>
#include <map>
#include <vector>

#include "platform/datetime.h"
#include "report/situation_painter.h"

namespace report {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct Column {
  const char* key;
  qreal share;  // of the width
  Qt::Alignment align = Qt::AlignLeft;
};

// The shares add up to 1, so the columns fill the width. Payables builds its values array in this
// same order and takes the last column as the situation when it picks the colour.
const Column kPayableColumns[] = {{"LINHA", 0.06, Qt::AlignRight}, {"DOCUMENTO", 0.13},  {"NOSSO_NUMERO", 0.15},
                                  {"FORNECEDOR", 0.25},             {"VENCIMENTO", 0.12}, {"VALOR", 0.13, Qt::AlignRight},
                                  {"SITUACAO", 0.16}};

// The report's fonts: without ligatures, so the text copied or extracted from the PDF is
// the text written ("fi", not one glyph for both).
QFont ReportFont(int points, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("DejaVu Sans"), points);
  f.setBold(bold);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// One pass over the report: a dry one counts the pages, the next paints them knowing the
// count for "Página X de Y". Both take the same decisions, so they break at the same rows.
class Pass {
 public:
  // A total of 0 makes this the dry pass. All sizes derive from the device's resolution and its
  // font metrics, so both passes must be given the same device.
  Pass(QPainter& painter, QPagedPaintDevice& device, const ReturnReport& report, int totalPages)
      : p_(painter), device_(device), r_(report), total_(totalPages), paint_(totalPages > 0) {
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    width_ = page.width();
    bottom_ = page.height();
    normal_ = ReportFont(9);
    small_ = ReportFont(8);
    smallBold_ = ReportFont(8, true);
    italic_ = ReportFont(8, false, true);
    title_ = ReportFont(14, true);
    section_ = ReportFont(11, true);
    smallH_ = QFontMetricsF(small_, &device).height() * 1.25;
    // Two rows are set aside at the foot of the page: Need breaks before a block would reach into
    // them, and Footer draws there.
    footerH_ = smallH_ * 2;
    emitted_ = Msg("EMITIDO_EM", {plat::FormatDateTime("dd/mm/yyyy hh:nn", plat::Now())});
  }

  int Run() {
    Header();
    Summary();
    Payables();
    Problems();
    // NewPage draws the footer of each page it leaves, so the last page gets its own here.
    Footer();
    return page_;
  }

 private:
  qreal Height(const QFont& f) const { return QFontMetricsF(f, &device_).height(); }

  void Text(const QRectF& rect, int flags, const QString& text, const QFont& font, const QColor& color = Qt::black) {
    if (!paint_) return;
    Use(font, color);
    p_.drawText(rect, flags, text);
  }

  // One line of a cell, cut with "…" where it does not fit. Drawn at a point, the fast way
  // through the PDF engine: a long return has hundreds of thousands of cells.
  void Cell(qreal x, qreal w, const QString& text, const QFont& font, Qt::Alignment align, const QColor& color = Qt::black) {
    // Leaves before measuring in the dry pass: a cell is one row high whatever its text, and the
    // callers move y_ themselves.
    if (!paint_ || text.isEmpty()) return;
    const QFontMetricsF& fm = Metrics(font);
    // With rows 40 high the padding is 6 on each side, so a cell 300 wide has room for 288.
    const qreal pad = smallH_ * 0.15, room = w - 2 * pad;
    qreal width = fm.horizontalAdvance(text);
    QString cut;
    if (width > room) {
      cut = fm.elidedText(text, Qt::ElideRight, room);
      width = fm.horizontalAdvance(cut);
    }
    const qreal left = align & Qt::AlignRight ? x + w - pad - width : x + pad;
    Use(font, color);
    // The point given is the text's baseline: its box is centred in the row, then the ascent is
    // added.
    p_.drawText(QPointF(left, y_ + (smallH_ - fm.height()) / 2 + fm.ascent()), cut.isNull() ? text : cut);
  }

  void Fill(const QRectF& rect, const QColor& color) {
    p_.setPen(Qt::NoPen);
    // An invalid colour differs from the ones Use is given, so the next text sets its pen again
    // after NoPen.
    pen_ = QColor();
    p_.setBrush(color);
    p_.drawRect(rect);
  }

  const QFontMetricsF& Metrics(const QFont& font) {
    // Keyed by the font's address, so pass only the fonts kept as members: a temporary's address
    // could come back with another font. Map nodes stay in place, so the returned reference
    // survives later insertions.
    auto it = metrics_.find(&font);
    if (it == metrics_.end()) it = metrics_.emplace(&font, QFontMetricsF(font, &device_)).first;
    return it->second;
  }

  // The painter's font and pen, set only when they change.
  void Use(const QFont& font, const QColor& color) {
    if (current_ != &font) {
      p_.setFont(font);
      current_ = &font;
    }
    if (color != pen_) {
      p_.setPen(color);
      pen_ = color;
    }
  }

  void Footer() {
    const qreal top = bottom_ - footerH_ + smallH_ * 0.5;
    if (paint_) {
      p_.setPen(QPen(QColor(160, 160, 160), 0));
      pen_ = QColor();
      p_.drawLine(QPointF(0, top), QPointF(width_, top));
    }
    const QRectF line(0, top + smallH_ * 0.2, width_, smallH_);
    Text(line, Qt::AlignLeft | Qt::AlignVCenter, Q(r_.titulo), small_, QColor(90, 90, 90));
    Text(line, Qt::AlignRight | Qt::AlignVCenter,
         Q(emitted_ + "  ·  " + Msg("PAGINA", {std::to_string(page_), std::to_string(total_)})), small_,
         QColor(90, 90, 90));
  }

  void NewPage() {
    // The footer belongs to the page being left, so it comes before page_ moves on. The count and
    // y_ change in the dry pass too; only the device's page does not.
    Footer();
    if (paint_) device_.newPage();
    ++page_;
    y_ = 0;
    // Draws the header of the table being continued and moves y_ below it, so the row that forced
    // the break lands under it.
    if (repeat_) repeat_();
  }

  // Room for h more on this page, or a new page.
  void Need(qreal h) {
    // With bottom_ 1000, footerH_ 80 and y_ 900, a block of 20 stays and one of 21 moves on. At
    // the very top of a page there is no break, as another page would offer no more room.
    if (y_ + h > bottom_ - footerH_ && y_ > 0) NewPage();
  }

  void Header() {
    const qreal h = Height(title_) * 1.4;
    Text(QRectF(0, y_, width_, h), Qt::AlignLeft | Qt::AlignVCenter, Q(r_.titulo), title_);
    y_ += h;
    const qreal labelW = width_ * 0.18;
    for (const auto& [label, value] : r_.cabecalho) {
      Cell(0, labelW, Q(label), smallBold_, Qt::AlignLeft);
      Cell(labelW, width_ - labelW, Q(value), small_, Qt::AlignLeft);
      y_ += smallH_;
    }
    y_ += smallH_;
  }

  void SectionTitle(const QString& text) {
    const qreal h = Height(section_) * 1.5;
    // Asks for three rows beyond the title, so it is not left alone at the foot of a page.
    Need(h + smallH_ * 3);
    Text(QRectF(0, y_, width_, h), Qt::AlignLeft | Qt::AlignVCenter, text, section_);
    y_ += h;
  }

  void Summary() {
    SectionTitle(Q(Msg("RESUMO")));
    // SituationBarHeight works with the painter, so the font is set in the dry pass too. It
    // bypasses Use, hence the update of current_.
    p_.setFont(normal_);
    current_ = &normal_;
    const qreal barH = SituationBarHeight(p_, r_.resumo, width_);
    Need(barH);
    if (paint_) PaintSituationBar(p_, QRectF(0, y_, width_, barH), r_.resumo);
    y_ += barH + smallH_;

    // The same totals as a table, for a printout in black and white.
    const qreal c1 = width_ * 0.4, c2 = width_ * 0.2, c3 = width_ * 0.25;
    Cell(0, c1, Q(Msg("SITUACAO")), smallBold_, Qt::AlignLeft);
    Cell(c1, c2, Q(Msg("QUANTIDADE")), smallBold_, Qt::AlignRight);
    Cell(c1 + c2, c3, Q(Msg("VALOR")), smallBold_, Qt::AlignRight);
    y_ += smallH_;
    for (std::size_t i = 0; i < kSituationCount; ++i) {
      // Needs the enumerators of Situation to be numbered from 0 to kSituationCount - 1.
      const auto s = static_cast<Situation>(i);
      const SituationTotal& t = r_.resumo.Of(s);
      // Outras gets a row only when it has payables; the other situations keep theirs even at
      // zero.
      if (s == Situation::Outras && t.count == 0) continue;
      Cell(0, c1, Q(Msg(SituationKey(s))), small_, Qt::AlignLeft, SituationColor(s));
      Cell(c1, c2, QString::number(t.count), small_, Qt::AlignRight);
      Cell(c1 + c2, c3, Q(FormatCents(t.cents)), small_, Qt::AlignRight);
      y_ += smallH_;
    }
    Cell(0, c1, Q(Msg("TOTAL")), smallBold_, Qt::AlignLeft);
    Cell(c1, c2, QString::number(r_.resumo.Count()), smallBold_, Qt::AlignRight);
    Cell(c1 + c2, c3, Q(FormatCents(r_.resumo.Cents())), smallBold_, Qt::AlignRight);
    y_ += smallH_ * 2;
  }

  void PayableHeader() {
    qreal x = 0;
    if (paint_) {
      Fill(QRectF(0, y_, width_, smallH_), QColor(225, 225, 225));
    }
    for (const Column& c : kPayableColumns) {
      Cell(x, width_ * c.share, Q(Msg(c.key)), smallBold_, c.align);
      x += width_ * c.share;
    }
    y_ += smallH_;
  }

  // Lines a text takes at a width, wrapped at words (anywhere in a word too long for a line).
  int LinesOf(const QString& text, const QFont& font, qreal w) {
    const QFontMetricsF& fm = Metrics(font);
    if (fm.horizontalAdvance(text) <= w) return 1;
    // The painter's font is set here without Use, so current_ is cleared and the next Use sets its
    // own again. boundingRect measures with the painter's font, in the dry pass as well.
    current_ = nullptr;
    p_.setFont(font);
    const QRectF r = p_.boundingRect(QRectF(0, 0, w, 1e6), text, Wrapping());
    // Rounded to the nearest line, as the height need not be an exact multiple: 2.9 line spacings
    // count as 3, and never less than 1.
    return std::max(1, static_cast<int>(r.height() / fm.lineSpacing() + 0.5));
  }

  // Shared by LinesOf and Wrapped: measuring and drawing must break lines alike, or a text could
  // take more rows than were reserved for it.
  static QTextOption Wrapping() {
    QTextOption o(Qt::AlignLeft | Qt::AlignTop);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
  }

  void Wrapped(const QRectF& rect, const QString& text, const QFont& font, const QColor& color = Qt::black) {
    if (!paint_) return;
    Use(font, color);
    p_.drawText(rect, text, Wrapping());
  }

  void Payables() {
    SectionTitle(Q(Msg("PENDENCIAS", {std::to_string(r_.pendencias.size())})));
    if (r_.pendencias.empty()) {
      Cell(0, width_, Q(Msg("SEM_PENDENCIAS")), small_, Qt::AlignLeft);
      y_ += smallH_ * 2;
      return;
    }
    PayableHeader();
    // Set only once the section title is placed, so a break before the title does not put a table
    // header above it.
    repeat_ = [this] { PayableHeader(); };
    const qreal indent = width_ * 0.07 + smallH_ * 0.3, motivoW = width_ - indent - smallH_ * 0.3;
    bool shade = false;
    for (const ReportPayable& pay : r_.pendencias) {
      std::vector<std::pair<QString, int>> motivos;
      // The reasons are measured before anything is drawn, so that a payable and its reasons move
      // to a new page together: reasons of 1 and 2 lines make 1 + 1 + 2 = 4 rows to ask Need for.
      int lines = 1;
      for (const std::string& m : pay.motivos) {
        QString text = Q(m);
        const int n = LinesOf(text, italic_, motivoW);
        motivos.emplace_back(std::move(text), n);
        lines += n;
      }
      Need(smallH_ * lines);
      if (paint_ && shade) {
        Fill(QRectF(0, y_, width_, smallH_ * lines), QColor(244, 244, 244));
      }
      // Flipped per payable, not per row, so the reasons share the background of their payable.
      shade = !shade;
      const QString values[] = {Q(pay.linha),      Q(pay.documento),          Q(pay.nossoNumero), Q(pay.fornecedor),
                                Q(pay.vencimento), Q(FormatCents(pay.cents)), Q(pay.situacao)};
      qreal x = 0;
      for (std::size_t c = 0; c < std::size(kPayableColumns); ++c) {
        const qreal w = width_ * kPayableColumns[c].share;
        const bool situation = c + 1 == std::size(kPayableColumns);
        Cell(x, w, values[c], small_, kPayableColumns[c].align,
             situation ? (pay.naoConciliado ? QColor(96, 96, 96) : SituationColor(Situation::Rejeitado)) : Qt::black);
        x += w;
      }
      y_ += smallH_;
      for (const auto& [text, n] : motivos) {
        if (n == 1)
          Cell(indent, motivoW, text, italic_, Qt::AlignLeft, QColor(60, 60, 60));
        else
          Wrapped(QRectF(indent + smallH_ * 0.15, y_, motivoW, smallH_ * n), text, italic_, QColor(60, 60, 60));
        y_ += smallH_ * n;
      }
    }
    // Without this, a page begun in the problems section would open with the payables' header.
    repeat_ = nullptr;
    y_ += smallH_;
  }

  void Problems() {
    // A notice takes the place of the problem list and its count, even if problemas has entries.
    if (!r_.aviso.empty()) {
      SectionTitle(Q(Msg("PROBLEMAS_TITULO")));
      const QString text = Q(r_.aviso);
      const int n = LinesOf(text, small_, width_);
      Need(smallH_ * n);
      Wrapped(QRectF(0, y_, width_, smallH_ * n), text, small_);
      y_ += smallH_ * n;
      return;
    }
    SectionTitle(Q(Msg("PROBLEMAS", {std::to_string(r_.problemas.size())})));
    if (r_.problemas.empty()) {
      Cell(0, width_, Q(Msg("SEM_PROBLEMAS")), small_, Qt::AlignLeft);
      y_ += smallH_;
      return;
    }
    const qreal lineW = width_ * 0.1, descW = width_ - lineW;
    auto header = [this, lineW, descW] {
      if (paint_) {
        Fill(QRectF(0, y_, width_, smallH_), QColor(225, 225, 225));
      }
      Cell(0, lineW, Q(Msg("LINHA")), smallBold_, Qt::AlignRight);
      Cell(lineW, descW, Q(Msg("DESCRICAO")), smallBold_, Qt::AlignLeft);
      y_ += smallH_;
    };
    header();
    repeat_ = header;
    for (const ReportProblem& pr : r_.problemas) {
      const QString text = Q(pr.descricao);
      // The width is the cell's less the padding Cell leaves on both sides, so a text counted as
      // one line is drawn there uncut.
      const int n = LinesOf(text, small_, descW - smallH_ * 0.3);
      Need(smallH_ * n);
      Cell(0, lineW, pr.linha.empty() ? Q(Msg("ARQUIVO_TODO")) : Q(pr.linha), small_, Qt::AlignRight);
      if (n == 1)
        Cell(lineW, descW, text, small_, Qt::AlignLeft);
      else
        Wrapped(QRectF(lineW + smallH_ * 0.15, y_, descW - smallH_ * 0.3, smallH_ * n), text, small_);
      y_ += smallH_ * n;
    }
    repeat_ = nullptr;
  }

  QPainter& p_;
  QPagedPaintDevice& device_;
  const ReturnReport& r_;
  const int total_;
  const bool paint_;
  // In device pixels: y_ runs from 0 at the top of the printable area towards bottom_, which is
  // that area's height.
  qreal width_ = 0, bottom_ = 0, y_ = 0, smallH_ = 0, footerH_ = 0;
  // Starts at 1 because NewPage counts only the pages after the first; Run returns it as the
  // total.
  int page_ = 1;
  QFont normal_, small_, smallBold_, italic_, title_, section_;
  std::string emitted_;
  std::function<void()> repeat_;
  std::map<const QFont*, QFontMetricsF> metrics_;
  // The font last set on the painter, by address; null when unknown, which makes the next Use set
  // one.
  const QFont* current_ = nullptr;
  QColor pen_;
};

}  // namespace

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
}

bool PaintReport(QPagedPaintDevice& device, const ReturnReport& report) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The painter is begun before the dry pass because LinesOf measures with it. The second Pass is
  // a new object, so position, page number and the remembered font and pen start afresh.
  const int pages = Pass(painter, device, report, 0).Run();
  Pass(painter, device, report, pages).Run();
  return painter.end();
}

std::string WriteReportPdf(const std::string& path, const ReturnReport& report) {
  QPdfWriter writer(QString::fromStdString(path));
  // Resolution and layout are set before painting starts, since Pass takes its page size and
  // metrics from the writer.
  writer.setResolution(300);
  writer.setPageLayout(ReportPageLayout());
  writer.setTitle(QString::fromStdString(report.titulo));
  writer.setCreator(QStringLiteral("cnab-retorno"));
  if (!PaintReport(writer, report)) return Msg("PDF_NAO_GRAVADO", {path});
  return {};
}

// QGuiApplication refers to argc and argv for as long as it lives, so they are members declared
// before app: built earlier and destroyed later.
struct ReportGui::App {
  int argc = 3;
  char arg0[16] = "cnab-retorno", arg1[16] = "-platform", arg2[16] = "offscreen";
  char* argv[4] = {arg0, arg1, arg2, nullptr};
  QGuiApplication app{argc, argv};
};

ReportGui::ReportGui() {
  // Qt allows one application object per process. Where one exists app_ stays null, which the
  // destructor's delete accepts.
  if (!QCoreApplication::instance()) app_ = new App;
}

ReportGui::~ReportGui() { delete app_; }

}  // namespace report
