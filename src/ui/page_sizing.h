#pragma once
// A page control whose dialog is as tall as the page showing, not as its tallest page.
class QTabWidget;

namespace ui {

// Only the current page counts in the tabs' size; a dialog around them takes that
// height again on every change of page (its width never shrinks under the operator).
void SizeToCurrentPage(QTabWidget* tabs);

}  // namespace ui
