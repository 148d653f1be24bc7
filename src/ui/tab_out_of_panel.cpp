/*
 * Puts an event filter on the line edits of a panel that, on a plain Tab, moves the focus to a
 * fallback widget while the next control cannot take it. Other keys, and Tab when the next control
 * can take the focus, go on their usual way.
 */
#include "ui/tab_out_of_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/controls/control.h"

namespace ui {

namespace {

class TabOut : public QObject {
 public:
  TabOut(const plat::TControl& next, QWidget* fallback, QObject* parent)
      : QObject(parent), next_(next), fallback_(fallback) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // CanFocus is asked at each key press, so the detour ends as soon as the next control can take
    // the focus. A fallback that was deleted reads as null and lets the Tab through.
    if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::NoModifier || next_.CanFocus() || !fallback_) return false;
    fallback_->setFocus(Qt::TabFocusReason);
    // True ends the event here, so neither the edit nor a filter installed earlier moves the focus
    // a second time.
    return true;
  }

 private:
  // Held by reference, so the control must outlive the panel, which owns this filter.
  const plat::TControl& next_;
  QPointer<QWidget> fallback_;
};

}  // namespace

void TabOutOfPanel(QWidget* panel, const plat::TControl& next, QWidget* fallback) {
  auto* filter = new TabOut(next, fallback, panel);
  // Installed after the binding's own filter, so it is asked first.
  for (auto* edit : panel->findChildren<QLineEdit*>()) edit->installEventFilter(filter);
}

}  // namespace ui
