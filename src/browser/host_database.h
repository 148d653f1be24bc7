#pragma once
// The host's database connection on which the look-ups run (the data module dtmDBGeral).
namespace soci {
class session;
}

namespace browser {
soci::session* HostSession();
}  // namespace browser
