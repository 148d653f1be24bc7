#pragma once
// Page control with its pages. Controls on a page that is not shown cannot take the focus.
#include <functional>

#include "platform/controls/control.h"

namespace plat {

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  TTabSheet(TPageControl* owner, std::string name, std::string caption = {});
  TPageControl* PageControl() const { return owner_; }
  bool IsActive() const;
  int PageIndex() const;

 private:
  TPageControl* owner_;
};

class TPageControl : public TWinControl {
 public:
  using TWinControl::TWinControl;

  TTabSheet* ActivePage() const { return active_; }
  int PageCount() const;
  TTabSheet* Page(int index) const;
  // Shows the page; the change events are the operator's (SelectPage), not the code's.
  void SetActivePage(TTabSheet* page);
  // The operator picked the page tab: OnChanging may refuse, OnChange follows, and the
  // focus goes to the page's first control when it was on the page that went away.
  bool SelectPage(TTabSheet* page);

  std::function<void(bool& allow)> OnChanging;
  std::function<void()> OnChange;

 private:
  TTabSheet* active_ = nullptr;
};

}  // namespace plat
