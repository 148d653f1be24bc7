#pragma once
// Menu items with shortcuts. The form looks shortcuts up before the focused control sees
// the key; a hidden item's shortcut still works (a popup of shortcuts only).
#include <functional>
#include <string>

#include "platform/controls/keys.h"
#include "platform/controls/notifier.h"

namespace plat {

class TForm;

class TMenuItem {
 public:
  TMenuItem(TForm* form, std::string name, std::string caption = {}, ShortCut shortCut = {});
  ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  ShortCut GetShortCut() const { return shortCut_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  bool Checked() const { return checked_; }
  void SetChecked(bool on);

  std::function<void()> OnClick;
  void Click();

  Notifier& Changes() { return changes_; }

 private:
  TForm* form_;
  std::string name_, caption_;
  ShortCut shortCut_;
  bool enabled_ = true, visible_ = true, checked_ = false;
  Notifier changes_;
};

// "Ctrl+L" for a shortcut; the view's menus show it.
std::string ShortCutText(ShortCut s);

}  // namespace plat
