#pragma once
// Buttons: toolbar buttons, push buttons, radio buttons, check boxes.
#include <functional>
#include <string>

#include "platform/controls/control.h"

namespace plat {

// Toolbar button (the house TButtonFlat / speed button): never takes the focus, so a
// click leaves the focused field and its exit checks alone.
class TSpeedButton : public TControl {
 public:
  TSpeedButton(TWinControl* parent, std::string name, std::string hint = {});
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  bool IsFocusable() const override { return true; }
  void DefaultKeyPress(char& key) override;  // space and enter click it
};

// Radio buttons exclude the others of the same container. Checking one, by the code or
// by a click, fires its OnClick.
class TRadioButton : public TControl {
 public:
  TRadioButton(TWinControl* parent, std::string name, std::string caption = {}, bool checked = false);
  bool IsFocusable() const override { return true; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  void Click() override;  // the operator's click checks it

 private:
  bool checked_ = false;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool IsFocusable() const override { return true; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  void Click() override;

 private:
  bool checked_ = false;
};

}  // namespace plat
