#pragma once
// The message tables of the browser (PAG00200) and of its filter dialog (PAG00201).
#include "platform/messages.h"

namespace Cli_pag00200 {
const plat::TMessages& BrowserMessages();
}

namespace Cli_pag00201 {
const plat::TMessages& FilterMessages();
}
