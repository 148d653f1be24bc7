/*
 * Keeps the size hint of a tab widget down to the page showing and refits the dialog around it
 * after a change of page. SizeToCurrentPage counts once at the call and leaves the rest to the
 * currentChanged signal.
 */
#include "ui/page_sizing.h"

#include <QDialog>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

void CountOnlyCurrent(QTabWidget* tabs) {
  for (int i = 0; i < tabs->count(); ++i) {
    QWidget* page = tabs->widget(i);
    // Ignored makes the layout disregard a page's hint, so a tall hidden page no longer sets the
    // height.
    const auto policy = i == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    page->setSizePolicy(policy, policy);
  }
  tabs->updateGeometry();
}

}  // namespace

void SizeToCurrentPage(QTabWidget* tabs) {
  CountOnlyCurrent(tabs);
  QPointer<QTabWidget> guarded(tabs);
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [guarded] {
    CountOnlyCurrent(guarded);
    // After the layouts have heard of the new hint.
    QTimer::singleShot(0, guarded, [guarded] {
      auto* dialog = guarded ? qobject_cast<QDialog*>(guarded->window()) : nullptr;
      if (!dialog || !dialog->isVisible()) return;
      const QSize hint = dialog->sizeHint();
      // The height follows the hint up and down, the width can just grow: 700x500 with a hint of
      // 600x300 becomes 700x300.
      dialog->resize(std::max(dialog->width(), hint.width()), hint.height());
    });
  });
}

}  // namespace ui
