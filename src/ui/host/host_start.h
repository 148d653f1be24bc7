#pragma once
// How pag-host comes to a logged-in session: with --demo the embedded server and its demo
// operator, otherwise the login dialog against --server with dtmDBGeral from --db. Kept
// apart from the widgets so the decisions can be tested with fake hooks.
#include <functional>
#include <optional>
#include <string>

#include "ui/host/host_hooks.h"

namespace host {

struct StartOptions {
  bool demo = false;
  bool unattended = false;    // a screenshot run: nobody answers a dialog
  std::string demoDatabase;   // with demo: the embedded server's database; empty: the default
  std::string demoPassword;   // with demo: from CNAB_DEMO_PASSWORD or the setting; may be blank
  std::string serverAddress;  // [https://]host:port; empty: 127.0.0.1:8200
  std::string caFile;         // with https: the authority of the server's certificate; empty: the system's
  std::string database;       // without demo: dtmDBGeral's connection string
  Login login;                // operator and branch to offer
};

struct StartUi {
  // The password a new demo data set was given, shown once.
  std::function<void(const std::string& operador, const std::string& password)> showCreatedPassword;
  // The login dialog with the last refusal; false when the operator gives up.
  std::function<bool(Login& login, const std::string& error)> askLogin;
};

struct Started {
  plat::Environment environment;
  Server server;
  std::string operador, filial;
};

// The logged-in session, or nullopt with what to tell the operator in failure (empty when
// the operator cancelled the login).
std::optional<Started> Start(const StartOptions& options, HostHooks& hooks, const StartUi& ui, std::string& failure);

// "host:port", "http://host:port" or "https://host:port"; false when the port is missing
// or out of range.
bool ParseServer(const std::string& text, Server& server);

}  // namespace host
