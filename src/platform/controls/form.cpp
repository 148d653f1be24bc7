/*
 * Runs a form's life cycle, focus and keyboard. Show and ShowModal raise the events and hand the
 * form to the current FormUi, and Close decides whether it hides, minimizes or stays. Focus is
 * kept as a stack, entered_, with the outermost container first, which FocusControl unwinds and
 * refills; handlers may move the focus again while it does so. Keys pass through handlers that can
 * set them to 0, which stops the later steps.
 */
#include "platform/controls/form.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/form_ui.h"
#include "platform/controls/menu.h"
#include "platform/errors.h"
#include "platform/ui.h"

namespace plat {

TForm::TForm(std::string name) : TWinControl(nullptr, std::move(name)) {}

TForm::~TForm() {
  // The focus is dropped before the notice, so a listener that asks for ActiveControl gets null.
  focused_ = nullptr;
  entered_.clear();
  Changed(Prop::Destroyed);
}

// --- life cycle -------------------------------------------------------------------------

void TForm::Create() {
  if (created_) return;
  // Set before the handler, so a Show or Create called from FormCreate does not run it again.
  created_ = true;
  FormCreate();
}

void TForm::Show() {
  if (!created_) Create();
  const bool wasShowing = showing_;
  showing_ = true;
  released_ = false;
  // A second Show raises no events but still hands the form to the interface.
  if (!wasShowing) {
    Changed(Prop::Shown);
    RunEvent([this] { FormShow(); });
  }
  CurrentFormUi().ShowForm(*this);
}

int TForm::ShowModal() {
  if (!created_) Create();
  // Set before the handlers: a SetModalResult in FormShow then closes the form at once, the loop
  // below is skipped and that result is returned.
  modal_ = true;
  modalResult_ = 0;
  showing_ = true;
  Changed(Prop::Shown);
  RunEvent([this] { FormShow(); });
  RunEvent([this] { Activate(); });
  // As a destructor this also runs when a handler or the loop throws, so the form is not left
  // shown or modal.
  struct EndModal {
    TForm& f;
    ~EndModal() {
      if (f.showing_) {  // the interface gave up on the loop: the window goes anyway
        f.showing_ = false;
        f.Changed(Prop::Shown);
      }
      f.modal_ = false;
    }
  } end{*this};
  if (showing_) CurrentFormUi().RunModal(*this);
  return modalResult_;
}

void TForm::Close() {
  // A handler that calls Close or SetModalResult during the close comes back here and returns at
  // once.
  if (closing_ || !showing_) return;
  closing_ = true;
  struct Reset {
    bool& b;
    ~Reset() { b = false; }
  } reset{closing_};
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) {
    // A refused close drops the result, so a later close starts without the old one.
    modalResult_ = 0;
    return;
  }
  CloseAction action = DefaultCloseAction();
  FormClose(action);
  switch (action) {
    case CloseAction::None:
      modalResult_ = 0;
      return;
    case CloseAction::Minimize:
      // The form still counts as showing, so a later Show raises no FormShow.
      SetWindowState(WindowState::Minimized);
      return;
    case CloseAction::Free:
      released_ = true;
      [[fallthrough]];
    case CloseAction::Hide:
      // A modal form closed without a result, as by its window button, reports mrCancel.
      if (modal_ && modalResult_ == 0) modalResult_ = mrCancel;
      showing_ = false;
      Changed(Prop::Shown);
      return;
  }
}

void TForm::Activate() { FormActivate(); }

void TForm::SetModalResult(int result) {
  // Stored before Close, which would turn a 0 into mrCancel. On a form that is not modal the
  // result is only kept.
  modalResult_ = result;
  if (result != 0 && modal_) Close();
}

void TForm::SetWindowState(WindowState state) {
  if (windowState_ == state) return;
  windowState_ = state;
  Changed(Prop::State);
}

CloseAction TForm::DefaultCloseAction() const {
  return Style == FormStyle::MdiChild ? CloseAction::Minimize : CloseAction::Hide;
}

void TForm::FormCreate() {
  if (OnCreate) OnCreate();
}
void TForm::FormShow() {
  if (OnShow) OnShow();
}
void TForm::FormActivate() {
  if (OnActivate) OnActivate();
}
void TForm::FormCloseQuery(bool& canClose) {
  if (OnCloseQuery) OnCloseQuery(canClose);
}
void TForm::FormClose(CloseAction& action) {
  if (OnClose) OnClose(action);
}
void TForm::FormKeyDown(int& key, Shift shift) {
  if (OnKeyDown) OnKeyDown(key, shift);
}
void TForm::FormKeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(key);
}

// --- focus ------------------------------------------------------------------------------

std::vector<TControl*> TForm::PathTo(TControl* target) const {
  std::vector<TControl*> path;
  // Climbs from the target and leaves the form out; reversed, the path runs from the outermost
  // container to the target, the order entered_ uses.
  for (TControl* c = target; c && c != this; c = c->Parent()) path.push_back(c);
  std::reverse(path.begin(), path.end());
  return path;
}

bool TForm::FocusControl(TControl* target) {
  if (!target || target->Form() != this || !target->CanFocus()) return false;
  if (target == focused_) return true;
  // Numbers this move. A handler that moves the focus raises the counter, and this call sees the
  // difference and gives up, leaving the newer move's state alone.
  const unsigned move = ++focusMoves_;
  const std::vector<TControl*> path = PathTo(target);
  TControl* const old = focused_;

  // Leave, innermost first, what the target is not inside of.
  std::vector<TControl*> left;
  try {
    while (!entered_.empty()) {
      TControl* top = entered_.back();
      // Stops at the innermost container shared with the target. The target itself is not spared:
      // focus going from a child to its own container exits and enters that container again.
      if (top != target && std::find(path.begin(), path.end(), top) != path.end()) break;
      // A control whose exit handler moves the focus is already exiting; the nested move takes it
      // off the stack without running DoExit twice.
      if (std::find(exiting_.begin(), exiting_.end(), top) == exiting_.end()) {
        exiting_.push_back(top);
        struct Pop {
          std::vector<TControl*>& v;
          ~Pop() { v.pop_back(); }
        } pop{exiting_};
        top->DoExit();
        if (focusMoves_ != move) return false;  // the handler put the focus elsewhere
      }
      // Popped only after its exit succeeded, so a control whose handler throws is still on the
      // stack.
      entered_.pop_back();
      left.push_back(top);
      if (top == focused_) focused_ = nullptr;
    }
  } catch (...) {
    if (focusMoves_ == move) {  // the focus goes back where it was, without new events
      // left holds the innermost first, so it goes back in reverse. With panel and edit entered
      // and the panel's exit throwing, edit is pushed back on top of panel.
      for (auto it = left.rbegin(); it != left.rend(); ++it) entered_.push_back(*it);
      focused_ = old;
    }
    throw;
  }

  // Enter, outermost first, what the target is inside of, then the target.
  focused_ = target;
  if (old) old->Changed(Prop::Focus);
  target->Changed(Prop::Focus);
  // What is left of entered_ is the start of path, so entering begins after it: from edit A to
  // edit B in one panel, i is 1 and only B is entered.
  std::size_t i = entered_.size();
  try {
    for (; i < path.size(); ++i) {
      entered_.push_back(path[i]);
      path[i]->DoEnter();
      if (focusMoves_ != move) return false;
    }
  } catch (...) {
    // An error on entering leaves the focus on the target. The rest of the path is recorded
    // without events, so a later move exits it properly; ++i skips the entry already pushed.
    if (focusMoves_ == move)
      for (++i; i < path.size(); ++i) entered_.push_back(path[i]);
    throw;
  }
  return true;
}

std::vector<TControl*> TForm::TabOrder(TWinControl* container) const {
  std::vector<TControl*> all, out;
  (container ? container : const_cast<TForm*>(this))->CollectControls(all);
  for (TControl* c : all)
    if (c->TabStop() && c->CanFocus()) out.push_back(c);
  return out;
}

bool TForm::SelectNext(bool forward) {
  std::vector<TControl*> order = TabOrder(nullptr);
  if (order.empty()) return false;
  auto it = std::find(order.begin(), order.end(), focused_);
  // With the focus outside the order, the start is chosen so that the step lands on the first
  // control going forward (n - 1 + 1 wraps to 0) and on the last going back.
  std::size_t n = order.size(), at = it == order.end() ? (forward ? n - 1 : 0) : static_cast<std::size_t>(it - order.begin());
  return FocusControl(order[forward ? (at + 1) % n : (at + n - 1) % n]);
}

bool TForm::SelectFirst(TWinControl* container) {
  std::vector<TControl*> order = TabOrder(container);
  return !order.empty() && FocusControl(order.front());
}

void TForm::ForgetControl(TControl* c) {
  // These lists hold plain pointers, so this must run before the control is freed. No exit event
  // is raised.
  std::erase(entered_, c);
  std::erase(exiting_, c);
  if (focused_ == c) focused_ = nullptr;
}

// --- keyboard ---------------------------------------------------------------------------

void TForm::AddMenuItem(TMenuItem* item) { menuItems_.push_back(item); }
void TForm::RemoveMenuItem(TMenuItem* item) { std::erase(menuItems_, item); }

int TForm::DispatchKeyDown(int key, Shift shift) {
  if (key == 0) return 0;
  const ShortCut pressed{key, shift};
  for (TMenuItem* item : menuItems_)
    if (!item->GetShortCut().Empty() && item->GetShortCut() == pressed && item->Enabled()) {
      // Returns straight after the click, so the loop does not go on over a list the click may
      // have changed. A disabled item lets the key pass to the steps below.
      item->Click();
      return 0;
    }
  if (KeyPreview) FormKeyDown(key, shift);
  // focused_ is read anew at each step, as the handler before may have moved the focus.
  if (key && focused_ && focused_->OnKeyDown) focused_->OnKeyDown(key, shift);
  if (key && focused_) focused_->DefaultKeyDown(key, shift);
  // Tab with Ctrl or Alt is left for the caller; Shift turns the direction round.
  if (key == VK_TAB && !shift.Has(ShiftKey::Ctrl) && !shift.Has(ShiftKey::Alt)) {
    SelectNext(!shift.Has(ShiftKey::Shift));
    key = 0;
  }
  if (key == VK_F1 && shift == Shift()) {
    int context = focused_ && focused_->HelpContext() ? focused_->HelpContext() : HelpContext();
    CurrentFormUi().ShowHelp(context);
    key = 0;
  }
  return key;
}

char TForm::DispatchKeyPress(char key) {
  // Runs the handlers only. The caller passes what is left to DefaultKeyPress.
  if (key && KeyPreview) FormKeyPress(key);
  if (key && focused_ && focused_->OnKeyPress) focused_->OnKeyPress(key);
  return key;
}

namespace {

// The character a key gives, as the keyboard would type it; 0 for none.
char KeyChar(int key, Shift shift) {
  const bool ctrl = shift.Has(ShiftKey::Ctrl);
  if (key >= 'A' && key <= 'Z') {
    // Ctrl with a letter gives its control code: Ctrl+C is 3. Edits ignore these, except Ctrl+H,
    // which is 8 and deletes like backspace.
    if (ctrl) return static_cast<char>(key - 'A' + 1);
    return static_cast<char>(shift.Has(ShiftKey::Shift) ? key : std::tolower(key));
  }
  if (ctrl) return key == VK_RETURN ? '\n' : 0;
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  switch (key) {
    case VK_SPACE: return ' ';
    case VK_BACK: return '\b';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_SUBTRACT: case VK_OEM_MINUS: return '-';
    default: return 0;
  }
}

}  // namespace

void TForm::SendKey(int key, Shift shift) {
  // A key used up comes back as 0, for which KeyChar gives no character, so nothing is typed.
  key = DispatchKeyDown(key, shift);
  if (char ch = KeyChar(key, shift); ch != 0) {
    ch = DispatchKeyPress(ch);
    if (ch && focused_) focused_->DefaultKeyPress(ch);
  }
}

void TForm::TypeText(std::string_view text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    int key = std::isalnum(u) ? std::toupper(u) : 0;
    // Letters and digits go down as keys first, 'a' as 'A' without Shift; if a handler uses the
    // key up, its character is dropped. Other characters start at the key press.
    if (key && DispatchKeyDown(key, std::isupper(u) ? Shift(ShiftKey::Shift) : Shift()) == 0) continue;
    char ch = DispatchKeyPress(c);
    if (ch && focused_) focused_->DefaultKeyPress(ch);
  }
}

}  // namespace plat
