#pragma once
// The form: owner of the focus, the keyboard and the life cycle (create, show, activate,
// close). Screens derive from it (through the base forms) and override the handlers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/control.h"

namespace plat {

class TMenuItem;

enum class CloseAction { None, Hide, Free, Minimize };
enum class WindowState { Normal, Minimized, Maximized };
enum class FormStyle { Normal, MdiChild };

class TForm : public TWinControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;
  TForm* AsForm() override { return this; }

  FormStyle Style = FormStyle::Normal;
  std::string ScreenCode;  // "PAG00200"
  bool KeyPreview = true;  // the form sees keys before its controls, as the screens need

  // --- life cycle ---------------------------------------------------------------------
  // The application object's CreateForm: the form's creation runs once, after the
  // constructor, so overrides of FormCreate take part.
  void Create();
  bool Created() const { return created_; }
  void Show();      // visible, not modal: handed to the interface (an MDI child)
  int ShowModal();  // returns the modal result once the form closed
  // Close: OnCloseQuery may refuse; FormClose decides what happens (hide by default).
  void Close();
  // The window became the active one.
  void Activate();
  void Repaint() { Changed(Prop::Repaint); }
  bool Showing() const { return showing_; }
  bool Modal() const { return modal_; }
  // Closed with CloseAction::Free: never used again; its owner releases it.
  bool Released() const { return released_; }
  int ModalResult() const { return modalResult_; }
  // A result other than 0 closes a modal form.
  void SetModalResult(int result);
  WindowState GetWindowState() const { return windowState_; }
  void SetWindowState(WindowState state);

  std::function<void()> OnCreate, OnShow, OnActivate;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void(CloseAction& action)> OnClose;

  // --- focus --------------------------------------------------------------------------
  TControl* ActiveControl() const { return focused_; }
  // Moves the focus: exit of the focused control, then of every container it leaves
  // (innermost first); enter of every container the target is inside of (outermost
  // first), then of the target. An error in an exit leaves the focus where that handler
  // left it (where it was, unless the handler moved it), and goes on to the caller; a
  // handler that moves the focus ends the move that ran it.
  bool FocusControl(TControl* target);
  // Tab order: the next focusable control after the focused one (wrapping).
  bool SelectNext(bool forward = true);
  // The first focusable control inside the container (the form when null).
  bool SelectFirst(TWinControl* container = nullptr);

  // --- keyboard -----------------------------------------------------------------------
  // A key went down in the focused control: menu shortcuts, the form's KeyDown, the
  // control's OnKeyDown, the control's own behaviour, then Tab and F1 here. Returns the
  // key left (0 = used up), which a view then lets its widget have.
  int DispatchKeyDown(int key, Shift shift = {});
  // A character: the form's KeyPress, the control's OnKeyPress, then the control types
  // it. Returns the character left (0 = swallowed).
  char DispatchKeyPress(char key);
  // A headless operator: the key goes down, and a character key is typed.
  void SendKey(int key, Shift shift = {});
  void TypeText(std::string_view text);

  // Menu items register here for their shortcuts.
  void AddMenuItem(TMenuItem* item);
  void RemoveMenuItem(TMenuItem* item);
  const std::vector<TMenuItem*>& MenuItems() const { return menuItems_; }

  // A control about to go: the focus forgets it.
  void ForgetControl(TControl* c);

 protected:
  // The handlers screens override; each runs the On... event of the same name.
  virtual void FormCreate();
  virtual void FormShow();
  virtual void FormActivate();
  virtual void FormCloseQuery(bool& canClose);
  virtual void FormClose(CloseAction& action);
  virtual void FormKeyDown(int& key, Shift shift);
  virtual void FormKeyPress(char& key);
  virtual CloseAction DefaultCloseAction() const;

 private:
  std::vector<TControl*> PathTo(TControl* target) const;
  std::vector<TControl*> TabOrder(TWinControl* container) const;

  bool created_ = false, showing_ = false, modal_ = false, released_ = false, closing_ = false;
  int modalResult_ = 0;
  WindowState windowState_ = WindowState::Normal;

  TControl* focused_ = nullptr;
  std::vector<TControl*> entered_;  // containers holding the focus, outermost first, then the control
  std::vector<TControl*> exiting_;  // exit handlers running now
  unsigned focusMoves_ = 0;
  std::vector<TMenuItem*> menuItems_;
};

// Creates a form as the application object does: constructed, then its creation run.
template <class T, class... Args>
T* CreateForm(std::unique_ptr<T>& into, Args&&... args) {
  into = std::make_unique<T>(std::forward<Args>(args)...);
  into->Create();
  return into.get();
}

}  // namespace plat
