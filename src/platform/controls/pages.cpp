/*
 * Tracks which page of a page control is shown. Pages are found by walking the control's children,
 * so an index is the page's place among the child pages, and a new page shows itself when none is
 * active yet. Code switches through SetActivePage, which raises neither OnChanging nor OnChange,
 * while SelectPage asks first, switches through it, then moves the focus.
 */
#include "platform/controls/pages.h"

#include "platform/controls/form.h"

namespace plat {

TTabSheet::TTabSheet(TPageControl* owner, std::string name, std::string caption)
    : TWinControl(owner, std::move(name)), owner_(owner) {
  SetCaption(std::move(caption));
  if (!owner_->ActivePage()) owner_->SetActivePage(this);
}

bool TTabSheet::IsActive() const { return owner_ && owner_->ActivePage() == this; }

int TTabSheet::PageIndex() const {
  for (int i = 0; i < owner_->PageCount(); ++i)
    if (owner_->Page(i) == this) return i;
  return -1;
}

int TPageControl::PageCount() const {
  int n = 0;
  for (TControl* c : Controls())
    if (dynamic_cast<TTabSheet*>(c)) ++n;
  return n;
}

TTabSheet* TPageControl::Page(int index) const {
  // index drops only on children that are pages, because p is tested first; a negative index
  // matches nothing and gives nullptr.
  for (TControl* c : Controls())
    if (auto* p = dynamic_cast<TTabSheet*>(c); p && index-- == 0) return p;
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_) return;
  active_ = page;
  Changed(Prop::ActivePage);
}

bool TPageControl::SelectPage(TTabSheet* page) {
  if (!page || page == active_ || !page->Enabled()) return false;
  bool allow = true;
  if (OnChanging) OnChanging(allow);
  if (!allow) return false;
  TForm* form = Form();
  TTabSheet* old = active_;
  // Worked out before the switch, while old is still the shown page; focus held elsewhere in the
  // form is left alone.
  const bool focusWasThere = form && old && form->ActiveControl() && form->ActiveControl()->IsInside(old);
  SetActivePage(page);
  if (focusWasThere) form->SelectFirst(page);
  if (OnChange) OnChange();
  return true;
}

}  // namespace plat
