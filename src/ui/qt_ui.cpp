/*
 * Shows the platform's forms, messages, pickers and busy state with Qt. BuildView takes the
 * factory registered for a form's screen code, or the generic view; ShowForm puts the result in a
 * window and returns, while RunModal stays until the form no longer shows. WindowGuard carries
 * closing and window state between form and window, and GiveBackActivation sees to the keyboard
 * after a dialog. A factory must be registered before its form is shown to have any effect.
 */
#include "ui/qt_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls/form.h"
#include "platform/controls/keys.h"
#include "platform/errors.h"
#include "ui/binding.h"
#include "ui/busy_window.h"
#include "ui/generic_view.h"
#include "ui/help_viewer.h"
#include "ui/pick_dialog.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Created at the first call, so a registration made during static initialisation finds the map
// ready.
std::map<std::string, ViewFactory>& Views() {
  static std::map<std::string, ViewFactory> views;
  return views;
}

QMessageBox::Icon IconOf(plat::MsgType type) {
  switch (type) {
    case plat::MsgType::Warning: return QMessageBox::Warning;
    case plat::MsgType::Error: return QMessageBox::Critical;
    case plat::MsgType::Confirmation: return QMessageBox::Question;
    case plat::MsgType::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QString TitleOf(plat::MsgType type) {
  switch (type) {
    case plat::MsgType::Warning: return QStringLiteral("Aviso");
    case plat::MsgType::Error: return QStringLiteral("Erro");
    case plat::MsgType::Confirmation: return QStringLiteral("Confirmação");
    default: return QStringLiteral("Informação");
  }
}

// Closing the window asks the form; the form closing (or minimising) moves the window.
class WindowGuard : public QObject {
 public:
  // A child of the window, so it lives as long as the window does. It hears the form through the
  // subscription and the window through the event filter.
  WindowGuard(plat::TForm& form, QWidget* window) : QObject(window), form_(&form), window_(window) {
    token_ = form.Changes().Subscribe([this](plat::Prop p) { OnForm(p); });
    window->installEventFilter(this);
  }
  ~WindowGuard() override {
    // After Destroyed the pointer is null and there is no form left to unsubscribe from.
    if (form_) form_->Changes().Unsubscribe(token_);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // The form is asked just when it still shows and the close did not start with the form itself;
    // otherwise the window may close straight away.
    if (o == window_ && e->type() == QEvent::Close && form_ && form_->Showing() && !closingByModel_) {
      plat::RunEvent([this] { form_->Close(); });
      // The form may have refused, and then the window stays. The pointer is tested again because
      // the form may have been destroyed while closing.
      if (form_ && form_->Showing()) {
        e->ignore();
        return true;
      }
    }
    // A modal form gets no Activate from here.
    if (o == window_ && e->type() == QEvent::WindowActivate && form_ && !form_->Modal())
      plat::RunEvent([this] { form_->Activate(); });
    return QObject::eventFilter(o, e);
  }

 private:
  void OnForm(plat::Prop p) {
    if (!window_) return;
    switch (p) {
      case plat::Prop::Destroyed:
        // Cleared before the close, so that the event filter lets the window go without asking a
        // form that is ending.
        form_ = nullptr;
        window_->close();
        break;
      case plat::Prop::Shown:
        if (!form_->Showing()) {
          // Tells the event filter that the form has already decided, so the close is not put to
          // it a second time.
          closingByModel_ = true;
          // done() ends the dialog's exec directly; close() would go through reject(), which asks
          // the form again.
          if (auto* d = qobject_cast<QDialog*>(window_.data())) d->done(0);
          else window_->close();
          closingByModel_ = false;
        }
        break;
      case plat::Prop::State:
        if (form_->GetWindowState() == plat::WindowState::Minimized) window_->showMinimized();
        else if (form_->GetWindowState() == plat::WindowState::Maximized) window_->showMaximized();
        else window_->showNormal();
        break;
      case plat::Prop::Caption: window_->setWindowTitle(Q(form_->Caption())); break;
      case plat::Prop::Repaint: window_->update(); break;
      default: break;
    }
  }

  plat::TForm* form_;
  // Turns null by itself when the window is deleted, which OnForm checks before it touches it.
  QPointer<QWidget> window_;
  int token_ = 0;
  bool closingByModel_ = false;
};

// A window that closes hands the keyboard back to the one it was over: without a window
// manager (or offscreen) nothing is activated when a window hides, and the keyboard of
// an operator who works without the mouse would go dead.
void ActivateIfNone(QWidget* owner) {
  // Leaves things alone when one of the application's windows already has the keyboard.
  if (QApplication::activeWindow() || !owner) return;
  // The modal window on top, if one is up, else the window the closed one was over.
  QWidget* front = QApplication::activeModalWidget();
  if (!front && owner->isVisible()) front = owner->window();
  if (front) front->activateWindow();
}

// After the platform has said who is active once the window closed.
void ActivateIfNoneLater(QWidget* owner) {
  // The owner is also the timer's context: if it is deleted before the timer fires, the call is
  // dropped.
  if (owner) QTimer::singleShot(0, owner, [owner] { ActivateIfNone(owner); });
}

// A message box comes up holding the keyboard, even over a window that just closed.
void ActivateWhenShown(QWidget* w) {
  // Called before exec(), but the timer fires inside its event loop, when the box is already up.
  QTimer::singleShot(0, w, [w] {
    if (w->isVisible() && !w->isActiveWindow()) w->activateWindow();
  });
}

// Declare it before the dialog: locals are destroyed in reverse order, so the dialog is gone when
// the destructor here queues the check. It works on every way out of the function.
class GiveBackActivation {
 public:
  explicit GiveBackActivation(QWidget* owner) : owner_(owner) {}
  ~GiveBackActivation() { ActivateIfNoneLater(owner_); }
  GiveBackActivation(const GiveBackActivation&) = delete;
  GiveBackActivation& operator=(const GiveBackActivation&) = delete;

 private:
  // The owner may disappear while the dialog runs; the pointer is then null and nothing is queued.
  QPointer<QWidget> owner_;
};

// Esc goes to the form, which decides whether it closes the dialog.
class ModalDialog : public QDialog {
 public:
  ModalDialog(plat::TForm& form, QWidget* parent) : QDialog(parent), form_(form) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      plat::RunEvent([this] { form_.DispatchKeyDown(plat::VK_ESCAPE); });
      // Kept from QDialog, whose own answer to Esc is to reject the dialog at once.
      e->accept();
      return;
    }
    QDialog::keyPressEvent(e);
  }
  // QDialog also comes here when its window is closed. The form closes first, and the dialog
  // follows once the form no longer shows; if the form refuses, the dialog stays.
  void reject() override {
    plat::RunEvent([this] { form_.Close(); });
    if (!form_.Showing()) QDialog::reject();
  }

 private:
  plat::TForm& form_;
};

}  // namespace

// A second registration for the same code replaces the first.
void RegisterScreenView(const std::string& screenCode, ViewFactory factory) { Views()[screenCode] = std::move(factory); }

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
  }
  return out.join(QStringLiteral(";;"));
}

QtUi::QtUi(QMdiArea* mdi) : mdi_(mdi) {}

// Override cursors are stacked on the application, not on this object, so the ones still set are
// taken back here.
QtUi::~QtUi() {
  while (hourglass_-- > 0) QApplication::restoreOverrideCursor();
  delete busy_.data();
}

QWidget* QtUi::Parent() const {
  // The modal window comes first: a new dialog must lie over it, since a window behind it would
  // get no input.
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (mdi_) return mdi_->window();
  return QApplication::activeWindow();
}

// The buttons appear with Portuguese captions and the answer is the mr code of the one clicked. An
// empty list gives a single OK, so the map has at least one entry for the default and the
// fallback.
int QtUi::MessageDlg(const std::string& text, plat::MsgType type, const std::vector<plat::MsgButton>& buttons) {
  GiveBackActivation back(Parent());
  QMessageBox box(IconOf(type), TitleOf(type), Q(text), QMessageBox::NoButton, Parent());
  std::vector<std::pair<QAbstractButton*, int>> map;
  const auto add = [&](const char* caption, QMessageBox::ButtonRole role, int answer) {
    map.emplace_back(box.addButton(QString::fromUtf8(caption), role), answer);
  };
  for (plat::MsgButton b : buttons.empty() ? std::vector<plat::MsgButton>{plat::MsgButton::Ok} : buttons) {
    switch (b) {
      case plat::MsgButton::Yes: add("Sim", QMessageBox::YesRole, plat::mrYes); break;
      case plat::MsgButton::No: add("Não", QMessageBox::NoRole, plat::mrNo); break;
      case plat::MsgButton::Ok: add("OK", QMessageBox::AcceptRole, plat::mrOk); break;
      case plat::MsgButton::Cancel: add("Cancelar", QMessageBox::RejectRole, plat::mrCancel); break;
    }
  }
  // Enter takes the first button the caller named.
  box.setDefaultButton(qobject_cast<QPushButton*>(map.front().first));
  ActivateWhenShown(&box);
  box.exec();
  for (const auto& [button, answer] : map)
    if (box.clickedButton() == button) return answer;
  return map.back().second;  // closed with Esc: the last button (No, Cancel, OK)
}

// Answers count from 10 in the order of the captions: the second of three gives 11. defaultButton
// counts from 1 and also stands for Esc, so with 2 an Esc gives 11 as well.
int QtUi::MsgAlert(const std::string& text, plat::MsgType type, const std::vector<std::string>& captions,
                   int defaultButton) {
  GiveBackActivation back(Parent());
  QMessageBox box(IconOf(type), TitleOf(type), Q(text), QMessageBox::NoButton, Parent());
  std::vector<QAbstractButton*> buttons;
  for (const std::string& c : captions) buttons.push_back(box.addButton(Q(c), QMessageBox::ActionRole));
  // Out of range means the first: 0, or 4 with three captions, becomes 1.
  const int fallback = defaultButton >= 1 && defaultButton <= static_cast<int>(buttons.size()) ? defaultButton : 1;
  if (!buttons.empty()) {
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons[static_cast<std::size_t>(fallback - 1)]));
    box.setEscapeButton(buttons[static_cast<std::size_t>(fallback - 1)]);
  }
  ActivateWhenShown(&box);
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return 10 + static_cast<int>(i);
  return 9 + fallback;
}

// Calls may nest: the depth counts them and they share one window, which takes the newest text.
void QtUi::ShowBusy(const std::string& text) {
  if (!busy_) busy_ = new BusyWindow(Parent());
  ++busyDepth_;
  busy_->Start(Q(text));
  // Lets the window paint before the caller's work holds up the event loop; clicks and keys wait.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::BusyProgress(double fraction) {
  if (busy_ && busyDepth_ > 0) busy_->Progress(fraction);
}

void QtUi::HideBusy() {
  // Just the outermost call hides the window: after two ShowBusy the first HideBusy leaves it up.
  // One call too many changes nothing.
  if (busyDepth_ > 0 && --busyDepth_ == 0 && busy_) {
    busy_->hide();
    ActivateIfNone(busy_->parentWidget());
  }
}

void QtUi::ProcessMessages() {
  // Repaints and timers, not the operator's clicks: the work in progress is not re-entered.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A cancelled dialog gives an empty string.
std::string QtUi::OpenFile(const plat::OpenFileRequest& request) {
  GiveBackActivation back(Parent());
  return QFileDialog::getOpenFileName(Parent(), Q(request.title), Q(request.initialDir), QtFileFilter(request.filter))
      .toStdString();
}

void QtUi::SetHourglass(bool on) {
  if (on) {
    // Counted because Qt stacks these cursors: each restore below must answer one set here, and a
    // surplus "off" is ignored.
    ++hourglass_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (hourglass_ > 0) {
    --hourglass_;
    QApplication::restoreOverrideCursor();
  }
}

QWidget* QtUi::BuildView(plat::TForm& form, QWidget* parent) {
  // Filled in by the factory through the reference; it stays null if the factory makes no binding.
  FormBinding* binding = nullptr;
  auto it = Views().find(form.ScreenCode);
  QWidget* view = it != Views().end() ? it->second(form, binding, parent) : BuildGenericView(form, binding, parent);
  // Queued so that the focus is set once the caller has put the view in its window. The binding is
  // the context, so the call is dropped if the view is deleted first.
  if (binding) QMetaObject::invokeMethod(binding, [binding] { binding->SyncFocus(); }, Qt::QueuedConnection);
  return view;
}

void QtUi::ShowForm(plat::TForm& form) {
  // A form that already has a window gets that one brought to the front, not a second one.
  if (QWidget* w = WindowOf(form)) {
    if (form.GetWindowState() != plat::WindowState::Minimized) w->showNormal();
    w->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && mdi_) mdi_->setActiveSubWindow(sub);
    else w->activateWindow();
    return;
  }
  QWidget* window = nullptr;
  if (mdi_) {
    auto* sub = new QMdiSubWindow;
    // The window deletes itself on closing, and WindowOf then finds no window, so the next
    // ShowForm builds a new one.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(BuildView(form, sub));
    mdi_->addSubWindow(sub);
    window = sub;
  } else {
    window = BuildView(form, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  // The guard passes on later changes of caption; the first one has to be set here.
  window->setWindowTitle(Q(form.Caption()));
  new WindowGuard(form, window);
  windows_[&form] = window;
  // Wide enough for the grids' columns, inside the MDI area when there is one.
  int width = std::max(window->sizeHint().width(), 1000), height = std::max(window->sizeHint().height(), 560);
  if (mdi_) {
    // A hint of 900x500 is raised to 1000x560, and in an area of 800x600 becomes 790x560. An area
    // side of 200 or less is not taken as a limit.
    const QSize area = mdi_->viewport()->size();
    if (area.width() > 200) width = std::min(width, area.width() - 10);
    if (area.height() > 200) height = std::min(height, area.height() - 10);
  }
  window->resize(width, height);
  window->show();
}

// Returns when the form has stopped showing. The form must be showing beforehand, or the dialog is
// never run; if exec() ends while it still shows, the dialog is run again.
void QtUi::RunModal(plat::TForm& form) {
  GiveBackActivation back(Parent());
  ModalDialog dlg(form, Parent());
  dlg.setWindowTitle(Q(form.Caption()));
  auto* layout = new QVBoxLayout(&dlg);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(BuildView(form, &dlg));
  // Owned by the dialog as its child, like the view.
  new WindowGuard(form, &dlg);
  windows_[&form] = &dlg;
  // Wide enough for the widest grid's columns without a scroll bar, within the screen.
  int width = std::max(dlg.sizeHint().width(), 820);
  const auto grids = dlg.findChildren<QTableView*>();
  for (auto* grid : grids) {
    // Frame, scroll bar and 40 pixels to spare come on top of the columns: 2 + 16 + 40 with
    // columns of 1100 asks for 1158.
    int columns = grid->frameWidth() * 2 + grid->verticalScrollBar()->sizeHint().width() + 40;
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c) columns += grid->columnWidth(c);
    width = std::max(width, columns);
  }
  // Grids want rows to show; a dialog of fields only is as tall as its fields.
  int height = grids.isEmpty() ? dlg.sizeHint().height() : std::max(dlg.sizeHint().height(), 600);
  if (QScreen* screen = dlg.screen()) {
    // The screen has the last word, even below the minimum: 1158 on a width of 1024 becomes 984.
    width = std::min(width, screen->availableGeometry().width() - 40);
    height = std::min(height, screen->availableGeometry().height() - 60);
  }
  dlg.resize(width, height);
  while (form.Showing()) dlg.exec();
  // The map is keyed by the form's address and the dialog is a local, so the entry must not
  // outlast this call.
  windows_.erase(&form);
}

void QtUi::FreezePainting(plat::TForm& form, bool frozen) {
  // Without a window for the form there is nothing to freeze and the call does nothing.
  if (QWidget* w = WindowOf(form)) w->setUpdatesEnabled(!frozen);
}

std::optional<std::vector<int>> QtUi::PickRows(const plat::PickRequest& request) {
  GiveBackActivation back(Parent());
  return RunPickDialog(request, Parent());
}

std::optional<plat::SearchAnswer> QtUi::AskSearch(const plat::SearchRequest& request) {
  GiveBackActivation back(Parent());
  return RunSearchDialog(request, Parent());
}

void QtUi::ShowHelp(int context) { ShowHelpContext(context, Parent()); }

// Null both for a form without an entry and for one whose window has been deleted since.
QWidget* QtUi::WindowOf(const plat::TForm& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.data();
}

}  // namespace ui
