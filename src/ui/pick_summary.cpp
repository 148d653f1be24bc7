/*
 * Shows a picker's list of keys as one readable line and keeps it up to date. Refresh reads the
 * list and the names and builds the full text, Elide cuts it to the width, and a resize just cuts
 * again. CommandWatcher calls Refresh on the summaries under a root after commands and when the
 * root is shown.
 */
#include "ui/pick_summary.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QTimer>

#include <map>

#include "platform/controls/lookups.h"
#include "platform/recordset/recordset.h"
#include "platform/text.h"

namespace ui {

// The list and the record set are held by reference and read again on each Refresh, so both must
// outlive the label. Key and name fields are copies.
PickSummary::PickSummary(const std::string& list, plat::RecordSet& names, std::string keyField, std::string nameField,
                         QWidget* picker, QWidget* parent)
    : QLabel(parent), picker_(picker), list_(list), names_(names), keyField_(std::move(keyField)), nameField_(std::move(nameField)) {
  // Names come from data: a "<" in one must show as it is, not start rich text.
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  Refresh();
}

// With the list "001,002" and a name for 001 alone, the text is "2 escolhidos: 001 - Nome; 002".
void PickSummary::Refresh() {
  const std::vector<std::string> keys = plat::SplitPickList(list_);
  std::map<std::string, std::string> known;
  if (names_.Active()) {
    const int key = names_.FindFieldIndex(keyField_), name = names_.FindFieldIndex(nameField_);
    // Both fields are needed, else the keys stand alone. Keys are trimmed before they are matched,
    // and of two records with the same key the later one gives the name.
    if (key >= 0 && name >= 0)
      for (int r = 0, n = names_.RecordCount(); r < n; ++r)
        known[plat::AllTrim(names_.CellDisplayText(r, key))] = plat::AllTrim(names_.CellDisplayText(r, name));
  }
  QStringList items;
  for (const std::string& k : keys) {
    const auto it = known.find(k);
    items << QString::fromStdString(it == known.end() || it->second.empty() ? k : k + " - " + it->second);
  }
  if (items.isEmpty()) full_ = QStringLiteral("Nenhum escolhido");
  else if (items.size() == 1) full_ = QStringLiteral("1 escolhido: ") + items.front();
  else full_ = QStringLiteral("%1 escolhidos: ").arg(items.size()) + items.join(QStringLiteral("; "));
  // One item to a line, uncut, since the label itself may be elided.
  setToolTip(items.join(QLatin1Char('\n')));
  // Greyed while the group's "Todos" leaves the picker off: the list then does not count.
  if (picker_) setEnabled(picker_->isEnabled());
  Elide();
}

// The width is that of 28 digits whatever the text, so a long list does not widen the window
// around it; the height stays the label's own.
QSize PickSummary::sizeHint() const {
  return {fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28, QLabel::sizeHint().height()};
}

// Twelve digits wide at least, enough to keep the count readable.
QSize PickSummary::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12, QLabel::minimumSizeHint().height()};
}

void PickSummary::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

// Cuts from full_, not from the text showing, so the words come back when the label widens. Before
// it has any width the whole text is set.
void PickSummary::Elide() {
  const int room = contentsRect().width();
  setText(room > 0 ? fontMetrics().elidedText(full_, Qt::ElideRight, room) : full_);
}

namespace {

// A child of root, so it ends with it and its connections and pending timers end too.
class CommandWatcher : public QObject {
 public:
  explicit CommandWatcher(QWidget* root) : QObject(root), root_(root) { root->installEventFilter(this); }

  void RefreshSoon() {
    // After the command's own handlers, which may run a picker's dialog first.
    QTimer::singleShot(0, this, [this] {
      // No meta-object of its own: findChildren<PickSummary*> would take every label.
      for (auto* label : root_->findChildren<QLabel*>())
        if (auto* s = dynamic_cast<PickSummary*>(label)) s->Refresh();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == root_ && event->type() == QEvent::Show) RefreshSoon();
    // Looks on without consuming: the event goes on to root as usual.
    return false;
  }

 private:
  QWidget* root_;
};

}  // namespace

// Call it once root is fully built: buttons and actions added later are not connected. Summaries
// are looked up at each refresh, so those may come later.
void RefreshSummariesOnCommands(QWidget* root) {
  auto* watcher = new CommandWatcher(root);
  for (auto* button : root->findChildren<QAbstractButton*>())
    QObject::connect(button, &QAbstractButton::clicked, watcher, [watcher] { watcher->RefreshSoon(); });
  for (QAction* action : root->actions())
    QObject::connect(action, &QAction::triggered, watcher, [watcher] { watcher->RefreshSoon(); });
}

}  // namespace ui
