#pragma once
// Buttons: toolbar buttons, push buttons, radio buttons, check boxes, look-up buttons.
#include <functional>
#include <string>

#include "platform/controls/control.h"

namespace plat {

class TDataSource;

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

// Look-up button (TBtnPesquisa). Without an OnClick of its own a click runs the house
// look-up: OnBeforePesq (which reopens the query), the pick list over DataSource
// titled Title (EmptyError shown when there is no row), and OnAfterPesq with the data
// set on the chosen row. The focus then goes to Associate.
class TBtnPesquisa : public TSpeedButton {
 public:
  TBtnPesquisa(TWinControl* parent, std::string name, std::string title = {});
  std::string Title;
  std::string EmptyError;
  TDataSource* DataSource = nullptr;
  TControl* Associate = nullptr;
  std::function<void()> OnBeforePesq, OnAfterPesq;
  void Click() override;
};

}  // namespace plat
