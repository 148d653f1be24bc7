/*
 * Holds the checked state of radio buttons and check boxes and turns keys into clicks on push
 * buttons. The new state is stored before listeners are notified, and OnClick runs last, so a
 * handler sees the final state.
 */
#include "platform/controls/buttons.h"


namespace plat {

TSpeedButton::TSpeedButton(TWinControl* parent, std::string name, std::string hint)
    : TControl(parent, std::move(name)) {
  SetHint(std::move(hint));
}

void TButton::DefaultKeyPress(char& key) {
  if (key == ' ' || key == '\r') {
    key = 0;
    Click();
  }
}

TRadioButton::TRadioButton(TWinControl* parent, std::string name, std::string caption, bool checked)
    : TControl(parent, std::move(name)) {
  SetCaption(std::move(caption));
  if (checked) SetChecked(true);
}

void TRadioButton::SetChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  // The siblings are cleared through SetChecked(false), which notifies their listeners but does
  // not fire their OnClick.
  if (on && Parent())
    for (TControl* c : Parent()->Controls())
      if (auto* r = dynamic_cast<TRadioButton*>(c); r && r != this) r->SetChecked(false);
  Changed(Prop::Checked);
  if (on && OnClick) OnClick();
}

void TRadioButton::Click() {
  if (Enabled()) SetChecked(true);
}

void TCheckBox::SetChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  Changed(Prop::Checked);
  if (OnClick) OnClick();
}

void TCheckBox::Click() {
  if (Enabled()) SetChecked(!checked_);
}

}  // namespace plat
