#pragma once
// Tab out of a panel when the form has nowhere to take it: the form's own order only
// knows controls that can take the focus, and an empty list's grid cannot, so Tab would
// go round the panel's fields for ever while a click elsewhere leaves it.
class QWidget;

namespace plat {
class TControl;
}

namespace ui {

// While `next` cannot take the focus, Tab in the panel's fields gives it to `fallback`
// (where a click outside the panel puts it), which leaves the panel as a click does.
void TabOutOfPanel(QWidget* panel, const plat::TControl& next, QWidget* fallback);

}  // namespace ui
