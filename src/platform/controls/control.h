#pragma once
// Control objects: the state a screen's controls hold (text, enabled, visible, focus) and
// the events they raise. Views show them and feed the operator's actions back.
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/keys.h"
#include "platform/controls/notifier.h"

namespace plat {

class TWinControl;
class TForm;

// Where a view puts the control inside its container: stacked at the top or the bottom,
// or in creation order between them.
enum class TAlign { None, Top, Bottom, Client };

class TControl {
 public:
  TControl(TWinControl* parent, std::string name);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  TWinControl* Parent() const { return parent_; }
  TForm* Form() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }

  // The kind of control that takes the keyboard (edits, grids); labels and toolbar
  // buttons never do, so clicking them leaves the focus (and its exit checks) alone.
  virtual bool IsFocusable() const { return false; }
  virtual bool IsContainer() const { return false; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool on) { tabStop_ = on; }
  // Focusable kind, it and every container above it enabled and visible, on the page shown.
  bool CanFocus() const;
  bool Focused() const;
  // Moves the focus here, firing the exits and enters on the way (TForm::FocusControl).
  // Does nothing when the control cannot take the focus.
  bool SetFocus();
  bool IsInside(const TControl* container) const;

  TAlign Align = TAlign::None;

  std::function<void()> OnEnter, OnExit, OnClick;
  std::function<void(int& key, Shift shift)> OnKeyDown;
  std::function<void(char& key)> OnKeyPress;

  // The operator clicked: OnClick when enabled.
  virtual void Click();
  // Default key behaviour after the handlers left the key (0 = swallowed).
  virtual void DefaultKeyDown(int& /*key*/, Shift /*shift*/) {}
  virtual void DefaultKeyPress(char& /*key*/) {}

  virtual TForm* AsForm() { return nullptr; }

  Notifier& Changes() { return changes_; }
  void Changed(Prop p) { changes_.Notify(p); }

  // Called by the form around the focus moves.
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  void Detach();

 private:
  friend class TWinControl;
  std::string name_;
  TWinControl* parent_;
  bool enabled_ = true, visible_ = true, tabStop_ = true;
  std::string caption_, hint_;
  int helpContext_ = 0;
  Notifier changes_;
};

// A control that holds others: panels, group boxes, pages. Moving the focus out of it or
// into it fires its exit or enter.
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;
  bool IsContainer() const override { return true; }
  const std::vector<TControl*>& Controls() const { return children_; }
  // Every control below this one, depth first in creation order (the tab order).
  void CollectControls(std::vector<TControl*>& out) const;

 private:
  friend class TControl;
  std::vector<TControl*> children_;
};

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
};
class TGroupBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
};

// SetChildEnabled of the house library: every control inside the container.
void SetChildEnabled(TWinControl& container, bool on);

}  // namespace plat
