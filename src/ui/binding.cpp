/*
 * Ties the controls of a platform form to Qt widgets in both directions. Changes in the model
 * reach the widgets through Notifier subscriptions; what the operator does reaches the model
 * through Qt signals or the event filter, with the handlers run inside plat::RunEvent. The model
 * has the last word: after an event its state is copied back, with signals blocked where the copy
 * would start another round, and SyncFocus brings Qt's focus to the model's active control. Common
 * registers a control and its widget in two maps, which WidgetOf and eventFilter search.
 */
#include "ui/binding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "platform/controls/buttons.h"
#include "platform/controls/data_source.h"
#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/gauge.h"
#include "platform/controls/menu.h"
#include "platform/controls/navigator.h"
#include "platform/controls/pages.h"
#include "platform/errors.h"
#include "ui/grid_columns.h"
#include "ui/grid_delegate.h"
#include "ui/grid_model.h"

namespace ui {

using plat::Prop;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Letters and digits have the same codes on both sides. 0 means no equivalent, and OnKey then goes
// by the typed character alone.
int ToVk(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  // Both ranges are contiguous, so the offset carries over: F5 becomes VK_F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return plat::VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return plat::VK_RETURN;
    case Qt::Key_Escape: return plat::VK_ESCAPE;
    // Qt reports Shift+Tab as Backtab; ToShift adds the Shift back for it.
    case Qt::Key_Tab: case Qt::Key_Backtab: return plat::VK_TAB;
    case Qt::Key_Backspace: return plat::VK_BACK;
    case Qt::Key_Delete: return plat::VK_DELETE;
    case Qt::Key_Insert: return plat::VK_INSERT;
    case Qt::Key_Space: return plat::VK_SPACE;
    case Qt::Key_Minus: return plat::VK_OEM_MINUS;
    case Qt::Key_Left: return plat::VK_LEFT;
    case Qt::Key_Right: return plat::VK_RIGHT;
    case Qt::Key_Up: return plat::VK_UP;
    case Qt::Key_Down: return plat::VK_DOWN;
    case Qt::Key_Home: return plat::VK_HOME;
    case Qt::Key_End: return plat::VK_END;
    case Qt::Key_PageUp: return plat::VK_PRIOR;
    case Qt::Key_PageDown: return plat::VK_NEXT;
    default: return 0;
  }
}

plat::Shift ToShift(Qt::KeyboardModifiers m, int key) {
  plat::Shift s;
  if (m & Qt::ShiftModifier || key == Qt::Key_Backtab) s = s | plat::ShiftKey::Shift;
  if (m & Qt::ControlModifier) s = s | plat::ShiftKey::Ctrl;
  if (m & Qt::AltModifier) s = s | plat::ShiftKey::Alt;
  return s;
}

// The way back from ToVk, for menu shortcuts. Keys not listed pass unchanged, which is right for
// letters and digits.
QKeySequence ToSequence(plat::ShortCut s) {
  if (s.Empty()) return {};
  int key = s.key;
  if (s.key >= plat::VK_F1 && s.key < plat::VK_F1 + 12) key = Qt::Key_F1 + (s.key - plat::VK_F1);
  else if (s.key == plat::VK_RETURN) key = Qt::Key_Return;
  else if (s.key == plat::VK_DELETE) key = Qt::Key_Delete;
  else if (s.key == plat::VK_INSERT) key = Qt::Key_Insert;
  else if (s.key == plat::VK_ESCAPE) key = Qt::Key_Escape;
  int mods = 0;
  if (s.shift.Has(plat::ShiftKey::Ctrl)) mods |= Qt::CTRL;
  if (s.shift.Has(plat::ShiftKey::Shift)) mods |= Qt::SHIFT;
  if (s.shift.Has(plat::ShiftKey::Alt)) mods |= Qt::ALT;
  return QKeySequence(key | mods);
}

}  // namespace

// Once the form is gone form_ is null, and SyncFocus, OnKey and eventFilter test it before
// touching the form.
FormBinding::FormBinding(plat::TForm& form, QObject* parent) : QObject(parent), form_(&form) {
  Listen(form.Changes(), [this](Prop p) {
    if (p == Prop::Destroyed) form_ = nullptr;
  });
}

// A notifier whose object was destroyed must not be called any more, so only live subscriptions
// are withdrawn.
FormBinding::~FormBinding() {
  for (auto& s : subscriptions_)
    if (*s.alive) s.notifier->Unsubscribe(s.id);
}

// The subscription and the list entry share one flag. It turns false when the notifier announces
// Destroyed, and from then on the stored notifier pointer may not be used.
void FormBinding::Listen(plat::Notifier& notifier, std::function<void(Prop)> fn) {
  auto alive = std::make_shared<bool>(true);
  int id = notifier.Subscribe([alive, fn = std::move(fn)](Prop p) {
    if (p == Prop::Destroyed) *alive = false;
    fn(p);
  });
  subscriptions_.push_back({&notifier, id, alive});
}

// Answers null both for a control never bound and for one whose widget Qt has already deleted.
QWidget* FormBinding::WidgetOf(const plat::TControl* control) const {
  auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

// The part shared by the bindings of visible controls: registers the pair, sets the starting state
// and follows later changes. The specific bindings call it first and then add their own
// properties.
void FormBinding::Common(plat::TControl& control, QWidget* widget) {
  widgets_[&control] = widget;
  controls_[widget] = &control;
  widget->setObjectName(Q(control.Name()));
  // Brings the widget's key presses and focus changes to eventFilter before the widget handles
  // them.
  widget->installEventFilter(this);
  const auto apply = [this, &control, widget = QPointer<QWidget>(widget)](Prop p) {
    if (!widget) return;
    switch (p) {
      case Prop::Enabled: widget->setEnabled(control.Enabled()); break;
      case Prop::Visible: widget->setVisible(control.Visible()); break;
      case Prop::Hint: widget->setToolTip(Q(control.Hint())); break;
      case Prop::Focus:
        if (control.Focused()) SyncFocus();
        break;
      case Prop::Destroyed:
        // Both entries go together, or eventFilter could still reach the destroyed control through
        // its widget.
        controls_.erase(widget.data());
        widgets_.erase(&control);
        break;
      default: break;
    }
  };
  widget->setEnabled(control.Enabled());
  // Only hiding is applied at the start: showing a widget that has no parent yet would open it as
  // a window of its own.
  if (!control.Visible()) widget->setVisible(false);
  if (!control.Hint().empty()) widget->setToolTip(Q(control.Hint()));
  Listen(control.Changes(), apply);
}

// Brings Qt's focus to where the model has it. The FocusIn this causes finds the control already
// active in eventFilter and goes no further, so the two sides do not chase each other.
void FormBinding::SyncFocus() {
  if (!form_ || !form_->ActiveControl()) return;
  QWidget* w = WidgetOf(form_->ActiveControl());
  if (w && !w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void FormBinding::Edit(plat::TCustomEdit& edit, QLineEdit* widget) {
  Common(edit, widget);
  widget->setText(Q(edit.Text()));
  widget->setReadOnly(edit.ReadOnly());
  // Without a limit in the model, the widget keeps Qt's own default.
  if (edit.MaxLength() > 0) widget->setMaxLength(edit.MaxLength());
  QPointer<QLineEdit> w(widget);
  Listen(edit.Changes(), [&edit, w](Prop p) {
    if (!w) return;
    // The comparison leaves the cursor alone when the widget already shows the text; otherwise
    // setText would send it to the end, hence the position taken from the model.
    if (p == Prop::Text && w->text() != Q(edit.Text())) {
      QSignalBlocker block(w);
      w->setText(Q(edit.Text()));
      w->setCursorPosition(edit.SelStart());
    } else if (p == Prop::ReadOnly) {
      w->setReadOnly(edit.ReadOnly());
    }
  });
  // What typing did not go through the model's keys (paste, accented letters) arrives here;
  // the part that changed is typed into the model, so it obeys the keys' rules.
  connect(widget, &QLineEdit::textEdited, this, [this, &edit, w](const QString& text) {
    // Compared by code points, so a character that takes two UTF-16 units counts as one and is
    // never split.
    const QList<uint> before = Q(edit.Text()).toUcs4(), after = text.toUcs4();
    // The change is what remains between the common start and the common end. From "abcd" to
    // "abXd" head is 2 and tail 1, so the model selects "c" and types "X" over it.
    int head = 0, tail = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    // The tail may not run into the head, or repeated letters would count twice: "aa" to "aaa"
    // gives head 2, tail 0 and one "a" typed.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
      ++tail;
    const QList<uint> changed = after.mid(head, after.size() - head - tail);
    const QString typed = QString::fromUcs4(reinterpret_cast<const char32_t*>(changed.constData()), changed.size());
    plat::RunEvent([&] {
      edit.SetSel(head, static_cast<int>(before.size()) - head - tail);
      if (edit.SelLength() > 0 && typed.isEmpty()) {
        // Text was only removed: a backspace over the selection deletes it by the model's own
        // rules.
        char back = '\b';
        edit.DefaultKeyPress(back);
      } else {
        edit.TypeIn(typed.toStdString());
      }
    });
    // If the model refused or reshaped the input, the widget goes back to what the model holds.
    if (w && w->text() != Q(edit.Text())) w->setText(Q(edit.Text()));
    SyncFocus();
  });
}

void FormBinding::Button(plat::TControl& button, QAbstractButton* widget) {
  Common(button, widget);
  if (!button.Caption().empty()) widget->setText(Q(button.Caption()));
  // Otherwise a click would give Qt's focus to a control that cannot take it in the model.
  if (!button.IsFocusable()) widget->setFocusPolicy(Qt::NoFocus);
  QPointer<QAbstractButton> w(widget);
  Listen(button.Changes(), [&button, w](Prop p) {
    if (w && p == Prop::Caption) w->setText(Q(button.Caption()));
  });
  connect(widget, &QAbstractButton::clicked, this, [this, &button] {
    plat::RunEvent([&] { button.Click(); });
    // The click's handler may have moved the model's focus.
    SyncFocus();
  });
}

void FormBinding::Radio(plat::TRadioButton& radio, QAbstractButton* widget) {
  Common(radio, widget);
  widget->setText(Q(radio.Caption()));
  widget->setAutoExclusive(false);  // the model unchecks the others
  widget->setChecked(radio.Checked());
  QPointer<QAbstractButton> w(widget);
  Listen(radio.Changes(), [&radio, w](Prop p) {
    if (w && p == Prop::Checked) {
      QSignalBlocker block(w);
      w->setChecked(radio.Checked());
    }
  });
  // Qt has already changed the button when clicked arrives. Copying the model's state back undoes
  // that if the model decided otherwise.
  connect(widget, &QAbstractButton::clicked, this, [this, &radio, w] {
    plat::RunEvent([&] { radio.Click(); });
    if (w) {
      QSignalBlocker block(w);
      w->setChecked(radio.Checked());
    }
    SyncFocus();
  });
}

void FormBinding::Check(plat::TCheckBox& check, QAbstractButton* widget) {
  Common(check, widget);
  widget->setText(Q(check.Caption()));
  widget->setChecked(check.Checked());
  QPointer<QAbstractButton> w(widget);
  Listen(check.Changes(), [&check, w](Prop p) {
    if (w && p == Prop::Checked) {
      QSignalBlocker block(w);
      w->setChecked(check.Checked());
    }
  });
  // As with Radio, the tick Qt has just turned gives way to the model's answer.
  connect(widget, &QAbstractButton::clicked, this, [this, &check, w] {
    plat::RunEvent([&] { check.Click(); });
    if (w) {
      QSignalBlocker block(w);
      w->setChecked(check.Checked());
    }
  });
}

void FormBinding::Label(plat::TControl& label, QLabel* widget) {
  Common(label, widget);
  widget->setText(Q(label.Caption()));
  QPointer<QLabel> w(widget);
  Listen(label.Changes(), [&label, w](Prop p) {
    if (w && p == Prop::Caption) w->setText(Q(label.Caption()));
  });
}

void FormBinding::Container(plat::TControl& container, QWidget* widget) { Common(container, widget); }

void FormBinding::Pages(plat::TPageControl& pages, QTabWidget* widget) {
  Common(pages, widget);
  QPointer<QTabWidget> w(widget);
  // Copies the state of the tabs. Signals are blocked because disabling, hiding or selecting a tab
  // can change the current index, and currentChanged would send that to the model as the
  // operator's choice.
  const auto sync = [&pages, w] {
    if (!w) return;
    QSignalBlocker block(w);
    for (int i = 0; i < pages.PageCount() && i < w->count(); ++i) {
      plat::TTabSheet* page = pages.Page(i);
      w->setTabEnabled(i, page->Enabled());
      w->setTabVisible(i, page->Visible());
      w->setTabText(i, Q(page->Caption()));
      if (page == pages.ActivePage()) w->setCurrentIndex(i);
    }
  };
  sync();
  Listen(pages.Changes(), [sync](Prop p) {
    if (p == Prop::ActivePage) sync();
  });
  // A page disabled under the focus leaves Qt's focus nowhere; the next click in the window
  // would then hand it down the chain to the first edit, as if the operator had tabbed
  // there. The page control keeps it instead, as the disabled page's control keeps it in
  // the model.
  const auto keepFocus = [w] {
    // Acts only when no widget has the focus and this window is active, so it takes the focus from
    // nobody.
    if (w && !QApplication::focusWidget() && w->isVisible() && w->isEnabled() && w->isActiveWindow())
      w->setFocus(Qt::OtherFocusReason);
  };
  // Pages notify on their own, apart from the page control, so each one is listened to.
  for (int i = 0; i < pages.PageCount(); ++i)
    Listen(pages.Page(i)->Changes(), [sync, keepFocus](Prop p) {
      // sync must come first: disabling the tab is what loses Qt's focus, and keepFocus looks for
      // that loss.
      if (p == Prop::Enabled || p == Prop::Caption || p == Prop::Visible) sync();
      if (p == Prop::Enabled) keepFocus();
    });
  connect(widget, &QTabWidget::currentChanged, this, [this, &pages, sync](int index) {
    plat::RunEvent([&] { pages.SelectPage(pages.Page(index)); });
    sync();  // a refused change goes back
    SyncFocus();
  });
}

void FormBinding::Gauge(plat::TGauge& gauge, QProgressBar* widget) {
  Common(gauge, widget);
  QPointer<QProgressBar> w(widget);
  const auto sync = [&gauge, w] {
    if (!w) return;
    // A fixed scale of thousandths, whatever the gauge's own range: a fraction of 0.375 shows as
    // 375.
    w->setRange(0, 1000);
    w->setValue(static_cast<int>(gauge.Fraction() * 1000));
  };
  sync();
  Listen(gauge.Changes(), [sync](Prop p) {
    if (p == Prop::Position || p == Prop::Range) sync();
  });
}

void FormBinding::Grid(plat::TDBGrid& grid, QTableView* widget) {
  Common(grid, widget);
  auto* model = new RecordSetModel(grid, widget);
  widget->setModel(model);
  widget->setSelectionBehavior(QAbstractItemView::SelectRows);
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  widget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  widget->verticalHeader()->setDefaultSectionSize(widget->fontMetrics().height() + 6);
  widget->verticalHeader()->hide();
  widget->horizontalHeader()->setStretchLastSection(true);
  widget->setAlternatingRowColors(true);
  UseGridLook(widget);
  const auto widths = [model, widget] { FitColumns(widget, *model); };
  widths();
  KeepOperatorWidths(widget, *model);
  // A click on a title sorts by it; a second click turns the order round.
  QHeaderView* header = widget->horizontalHeader();
  header->setSectionsClickable(true);
  // Column -1 means no sorting at first. It is set before the connect below, so it starts no sort.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  header->setSortIndicatorShown(true);
  connect(header, &QHeaderView::sortIndicatorChanged, widget,
          [model](int column, Qt::SortOrder order) { model->sort(column, order); });
  QPointer<QTableView> w(widget);
  // Moves Qt's current row to the record set's. The blocked signal would otherwise return through
  // currentRowChanged into SelectRow; as that handler is skipped, SetSelectedRow is called here
  // directly.
  const auto follow = [model, w] {
    if (!w) return;
    const int row = model->CurrentRow();
    model->SetSelectedRow(row);
    if (row >= 0 && row < model->rowCount() && w->currentIndex().row() != row) {
      QSignalBlocker block(w->selectionModel());
      // The operator's column is kept; it is -1 while there is no current cell, hence the lower
      // bound.
      w->setCurrentIndex(model->index(row, std::max(0, w->currentIndex().column())));
      w->scrollTo(model->index(row, 0));
    }
  };
  // A reset clears Qt's current row and may bring other columns, so widths and position are both
  // restored.
  connect(model, &QAbstractItemModel::modelReset, widget, [widths, follow] {
    widths();
    follow();
  });
  // The data source is read once, here, so it must be assigned before the grid is bound for the
  // position to be followed.
  if (grid.DataSource)
    Listen(grid.DataSource->Changes(), [follow](Prop p) {
      if (p == Prop::Position) follow();
    });
  follow();
  // Must come after setModel, which gives the view a new selection model; a connection to the
  // earlier one would hear nothing.
  connect(widget->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [&grid, model](const QModelIndex& current) {
            if (!current.isValid()) return;
            model->SetSelectedRow(current.row());
            plat::RunEvent([&] { grid.SelectRow(model->SetRow(current.row())); });
          });
  connect(widget, &QTableView::doubleClicked, this, [&grid] {
    // Tested when the click comes, so a handler assigned after binding works too.
    if (grid.OnDblClick) plat::RunEvent(grid.OnDblClick);
  });
}

// Does not go through Common, because four widgets stand for one control while the maps hold
// pairs. Their keys and focus therefore do not pass through eventFilter.
void FormBinding::Navigator(plat::TDBNavigator& navigator, QWidget* first, QWidget* prior, QWidget* next,
                            QWidget* last) {
  const plat::NavButton kinds[] = {plat::NavButton::First, plat::NavButton::Prior, plat::NavButton::Next,
                                   plat::NavButton::Last};
  QWidget* widgets[] = {first, prior, next, last};
  for (int i = 0; i < 4; ++i) {
    auto* b = qobject_cast<QAbstractButton*>(widgets[i]);
    // A button the window lacks may be passed as null and is skipped.
    if (!b) continue;
    // Moving through the records leaves the focus on the control the operator was using.
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(navigator.Enabled());
    connect(b, &QAbstractButton::clicked, this, [&navigator, kind = kinds[i]] {
      plat::RunEvent([&] { navigator.BtnClick(kind); });
    });
    QPointer<QAbstractButton> w(b);
    Listen(navigator.Changes(), [&navigator, w](Prop p) {
      if (w && p == Prop::Enabled) w->setEnabled(navigator.Enabled());
    });
  }
}

void FormBinding::Menu(plat::TMenuItem& item, QAction* action) {
  const auto text = [&item] {
    return Q(item.Caption());
  };
  action->setText(text());
  action->setObjectName(Q(item.Name()));
  action->setShortcut(ToSequence(item.GetShortCut()));
  // The shortcut works only while the focus is in the widget that holds the action or in one of
  // its children.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  action->setEnabled(item.Enabled());
  // Qt turns the tick of a checkable action on each trigger. The handler below puts the model's
  // value back, so a plain command does not stay ticked.
  action->setCheckable(true);
  action->setChecked(item.Checked());
  QPointer<QAction> a(action);
  Listen(item.Changes(), [&item, a, text](Prop p) {
    // On Destroyed the item is going away and must not be read. Other changes refresh all four
    // properties, whichever one changed.
    if (!a || p == Prop::Destroyed) return;
    a->setText(text());
    a->setEnabled(item.Enabled());
    a->setVisible(item.Visible());
    a->setChecked(item.Checked());
  });
  connect(action, &QAction::triggered, this, [this, &item, a] {
    plat::RunEvent([&] { item.Click(); });
    if (a) a->setChecked(item.Checked());
    SyncFocus();
  });
}

// Gives a key to the model in two steps, first as a key down and then, if it types something, as a
// character. Answers true when the key is used up and Qt must not handle it as well.
bool FormBinding::OnKey(plat::TControl& control, QWidget* widget, QKeyEvent* event) {
  if (!form_) return false;
  const int vk = ToVk(event->key());
  const plat::Shift shift = ToShift(event->modifiers(), event->key());
  const QString text = event->text();
  // One character below 0x80, without Ctrl or Alt. Accented letters and pasted text do not
  // qualify; in an edit they reach the model through textEdited.
  const bool typed = text.size() == 1 && text[0].unicode() < 0x80 && (text[0].unicode() >= 0x20 || text[0] == u'\b') &&
                     !shift.Has(plat::ShiftKey::Ctrl) && !shift.Has(plat::ShiftKey::Alt);
  if (vk == 0 && !typed) return false;
  int left = vk;
  if (vk != 0) {
    // A handler that sets the key to 0 uses it up, and so does a RunEvent that answers false; no
    // character is sent after that.
    if (!plat::RunEvent([&] { left = form_->DispatchKeyDown(vk, shift); }) || left == 0) {
      SyncFocus();
      return true;
    }
  }
  // Arrows, function keys and the like, when no handler used them up, go on to Qt.
  if (!typed) return false;
  auto* edit = dynamic_cast<plat::TCustomEdit*>(&control);
  auto* line = qobject_cast<QLineEdit*>(widget);
  char ch = static_cast<char>(text[0].unicode());
  // Qt moves the cursor itself for arrows and mouse, so the model's selection is brought up to
  // date here, before the character lands.
  if (edit && line) {
    // Typing goes through the model, so masks and key handlers act as they do headless.
    if (line->hasSelectedText()) edit->SetSel(line->selectionStart(), static_cast<int>(line->selectedText().size()));
    else edit->SetSel(line->cursorPosition(), 0);
    plat::RunEvent([&] {
      // A key press handler may replace the character, or drop it by answering 0.
      ch = form_->DispatchKeyPress(ch);
      if (ch) edit->DefaultKeyPress(ch);
    });
    if (line->text() != Q(edit->Text())) line->setText(Q(edit->Text()));
    line->setCursorPosition(edit->SelStart());
    SyncFocus();
    return true;
  }
  // In other controls only a character turned into 0 is held back; the rest goes on to the widget,
  // such as the space that presses a button.
  bool swallowed = false;
  plat::RunEvent([&] { swallowed = form_->DispatchKeyPress(ch) == 0; });
  return swallowed;
}

bool FormBinding::eventFilter(QObject* watched, QEvent* event) {
  auto it = controls_.find(watched);
  if (it == controls_.end() || !form_) return QObject::eventFilter(watched, event);
  plat::TControl& control = *it->second;
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress) return OnKey(control, widget, static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus coming back after a dialog or a popup is not the operator moving it.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || inFocusEvent_) return false;
    // Also the end of the round that SyncFocus starts.
    if (form_->ActiveControl() == &control) return false;
    // Entering a control can run handlers that move the focus again. The flag keeps the FocusIn
    // events they cause from calling FocusControl inside this call.
    inFocusEvent_ = true;
    plat::RunEvent([&] { form_->FocusControl(&control); });
    inFocusEvent_ = false;
    // The model refused the move or sent it elsewhere. The correction waits for the event loop
    // because Qt is still delivering this FocusIn; form_ is tested again since a handler may have
    // destroyed the form.
    if (form_ && form_->ActiveControl() != &control) QTimer::singleShot(0, this, [this] { SyncFocus(); });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
