/*
 * Paints a record set's situation summary as a bar and keeps that summary up to date. Notices from
 * the set queue one recount on the event loop, which rebuilds the summary, tells the layout that
 * the height may differ and asks for a repaint. Painting and the size hint read the stored
 * summary, not the set.
 */
#include "ui/situation_bar.h"

#include <QPainter>
#include <QTimer>

#include "report/return_report.h"
#include "report/situation_painter.h"

namespace ui {

namespace {
constexpr int kMargin = 4;
}

SituationBar::SituationBar(plat::RecordSet& cdsRetorno, QWidget* parent) : QWidget(parent), set_(&cdsRetorno) {
  setObjectName(QStringLiteral("situationBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  set_->AddListener(this);
  Recount();
}

SituationBar::~SituationBar() {
  if (set_) set_->RemoveListener(this);
}

QSize SituationBar::sizeHint() const {
  // Measuring text needs a painter with the widget's font; a one-pixel pixmap gives one outside a
  // paint event.
  QPixmap probe(1, 1);
  QPainter p(&probe);
  p.setFont(font());
  // Rounds up so the last line is not cut: a bar 30.2 high gives 31, plus a margin of 4 above and
  // below, 39 in all.
  const int h = static_cast<int>(report::SituationBarHeight(p, summary_, width()) + 0.999) + 2 * kMargin;
  return {400, h};
}

void SituationBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setFont(font());
  report::PaintSituationBar(p, QRectF(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin)), summary_);
}

void SituationBar::Schedule() {
  // Notices raised by the count itself are dropped through counting_; otherwise a recount could
  // queue the next one without end.
  if (counting_ || scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    Recount();
  });
}

void SituationBar::Recount() {
  if (!set_) return;
  counting_ = true;
  summary_ = report::SummaryOfWorkingSet(*set_);
  counting_ = false;
  updateGeometry();
  update();
}

}  // namespace ui
