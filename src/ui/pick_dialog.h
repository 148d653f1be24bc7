#pragma once
// The list picker and the search dialog of the house library, over a record set.
#include <optional>
#include <vector>

#include "platform/controls/form_ui.h"

class QWidget;

namespace ui {

std::optional<std::vector<int>> RunPickDialog(const plat::PickRequest& request, QWidget* parent);
std::optional<plat::SearchAnswer> RunSearchDialog(const plat::SearchRequest& request, QWidget* parent);

}  // namespace ui
