#pragma once
// The screens' server connections over the network client, all under the session the
// host opened at login.
#include <string>

#include "platform/env/server_connection.h"

namespace plat {

struct NetSession {
  std::string host;
  int port = 0;
  std::string token;     // of the host's login
  std::string operador;
  bool secure = false;   // HTTPS
  std::string caFile;    // with secure: the authority that signed the certificate; empty: the system's
};

// From now on every screen's connection reaches that server under that session.
void InstallNetConnections(NetSession session);

}  // namespace plat
