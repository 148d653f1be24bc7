/*
 * Keeps a menu item's state, registers it with its form and notifies listeners of changes. The
 * form and the views hold pointers or subscriptions to the item, so its lifetime is announced to
 * both.
 */
#include "platform/controls/menu.h"

#include "platform/controls/form.h"

namespace plat {

TMenuItem::TMenuItem(TForm* form, std::string name, std::string caption, ShortCut shortCut)
    : form_(form), name_(std::move(name)), caption_(std::move(caption)), shortCut_(shortCut) {
  if (form_) form_->AddMenuItem(this);
}

TMenuItem::~TMenuItem() {
  // The form drops its pointer first; listeners are told while the members still exist.
  if (form_) form_->RemoveMenuItem(this);
  changes_.Notify(Prop::Destroyed);
}

void TMenuItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changes_.Notify(Prop::Caption);
}

void TMenuItem::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  changes_.Notify(Prop::Enabled);
}

void TMenuItem::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  changes_.Notify(Prop::Visible);
}

void TMenuItem::SetChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  changes_.Notify(Prop::Checked);
}

void TMenuItem::Click() {
  // Only the enabled flag is tested, so a hidden item still runs from its shortcut.
  if (enabled_ && OnClick) OnClick();
}

std::string ShortCutText(ShortCut s) {
  if (s.Empty()) return {};
  std::string out;
  if (s.shift.Has(ShiftKey::Ctrl)) out += "Ctrl+";
  if (s.shift.Has(ShiftKey::Alt)) out += "Alt+";
  if (s.shift.Has(ShiftKey::Shift)) out += "Shift+";
  // Key 116 gives 116 - 112 + 1, so "F5".
  if (s.key >= VK_F1 && s.key < VK_F1 + 12) return out + "F" + std::to_string(s.key - VK_F1 + 1);
  switch (s.key) {
    case VK_RETURN: return out + "Enter";
    case VK_DELETE: return out + "Del";
    case VK_INSERT: return out + "Ins";
    case VK_ESCAPE: return out + "Esc";
    // Letters and digits are their own character codes, so 76 with Ctrl gives "Ctrl+L".
    default: return out + static_cast<char>(s.key);
  }
}

}  // namespace plat
