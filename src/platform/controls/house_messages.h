#pragma once
#include "platform/messages.h"

namespace plat {

// Texts of the house library's own controls and dialogs.
const TMessages& HouseMessages();

}  // namespace plat
