#pragma once
// What the host hands the package after loading it: the logged-in environment, how to
// reach the application server, and where its windows go.
#include <string>

#include "platform/env/environment.h"
#include "platform/env/server_connection.h"

namespace pkg {

struct HostContext {
  plat::Environment environment;
  plat::ConnectionFactory connections;
  void* mdiArea = nullptr;  // the host's QMdiArea; the package's windows become its children
  std::string helpDir;      // folder of the help pages (paghelp)
  std::string database;     // connection string of dtmDBGeral; the package opens its own
};

// The package's export "PKG_SetHost", called by the host before IniProc.
using SetHostFunction = void (*)(const HostContext*);
using IniProcFunction = void (*)();
// "PKG_Finish": the screens released and the units finished, before the host unloads it.
using FinishFunction = void (*)();

}  // namespace pkg
