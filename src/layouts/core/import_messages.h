#pragma once
#include "platform/messages.h"

namespace Cli_pag00202 {

// The import dialog's message table, in its fixed order (the order of the cdsMsg rows
// sent to the server, which words its findings with these texts).
const plat::TMessages& ImportaCNABMessages();

}  // namespace Cli_pag00202
