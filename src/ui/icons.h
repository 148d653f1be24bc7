#pragma once
// The icons of the screens' buttons, by the control's name; a null icon where a button has
// none (its caption alone then).
#include <QIcon>
#include <string_view>

namespace ui {

QIcon IconFor(std::string_view controlName);
// The search glyph of the look-up buttons ("..." before).
QIcon LookupIcon();
// First, previous, next, last of the record navigators.
QIcon NavigatorIcon(int button);

}  // namespace ui
