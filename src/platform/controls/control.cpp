/*
 * Keeps the tree of controls behind a screen and tells listeners when their state changes. The
 * constructor links a control into its parent and Detach unlinks it; the tree holds plain pointers
 * and deletes nothing, so lifetime rests with whoever declares the controls. Focus requests climb
 * the parent chain to the form, which makes the move.
 */
#include "platform/controls/control.h"

#include <algorithm>

#include "platform/controls/form.h"
#include "platform/controls/pages.h"

namespace plat {

TControl::TControl(TWinControl* parent, std::string name) : name_(std::move(name)), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() { Detach(); }

// The order matters: the form is found through the parent chain, so it must forget the control
// before the link is cut. Listeners hear Destroyed while the parent is still set.
void TControl::Detach() {
  if (TForm* f = Form()) f->ForgetControl(this);
  changes_.Notify(Prop::Destroyed);
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
}

TForm* TControl::Form() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // The root of the tree decides through AsForm; a tree that is not on a form gives null.
  return const_cast<TControl*>(c)->AsForm();
}

void TControl::SetEnabled(bool on) {
  // An unchanged value returns early, so listeners hear only real changes. The setters below
  // follow the same rule.
  if (enabled_ == on) return;
  enabled_ = on;
  Changed(Prop::Enabled);
}

void TControl::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  Changed(Prop::Visible);
}

void TControl::SetCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  Changed(Prop::Caption);
}

void TControl::SetHint(std::string hint) {
  if (hint_ == hint) return;
  hint_ = std::move(hint);
  Changed(Prop::Hint);
}

bool TControl::CanFocus() const {
  if (!IsFocusable()) return false;
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->enabled_ || !c->visible_) return false;
    if (auto* page = dynamic_cast<const TTabSheet*>(c); page && !page->IsActive()) return false;
  }
  return Form() != nullptr;
}

bool TControl::Focused() const {
  const TForm* f = Form();
  return f && f->ActiveControl() == this;
}

bool TControl::SetFocus() {
  TForm* f = Form();
  return f && f->FocusControl(this);
}

bool TControl::IsInside(const TControl* container) const {
  // Starts at the parent, so a control does not count as inside itself.
  for (const TControl* c = parent_; c; c = c->parent_)
    if (c == container) return true;
  return false;
}

void TControl::Click() {
  if (enabled_ && OnClick) OnClick();
}

void TControl::DoEnter() {
  if (OnEnter) OnEnter();
}

void TControl::DoExit() {
  if (OnExit) OnExit();
}

TWinControl::~TWinControl() {
  // Children are members declared after their container and are gone by now; any left
  // (a container destroyed first) must not point back at it.
  for (TControl* c : children_) c->parent_ = nullptr;
}

void TWinControl::CollectControls(std::vector<TControl*>& out) const {
  for (TControl* c : children_) {
    out.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->CollectControls(out);
  }
}

void SetChildEnabled(TWinControl& container, bool on) {
  // Collected before any change, so the walk is finished when listeners start to react. The
  // container itself keeps its own state.
  std::vector<TControl*> all;
  container.CollectControls(all);
  for (TControl* c : all) c->SetEnabled(on);
}

}  // namespace plat
