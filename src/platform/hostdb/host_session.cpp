/*
 * Logs the host in and installs the process-wide pieces the screens use, then undoes that on
 * destruction. The server login comes first, then the database and environment are loaded into
 * locals and members, and only after that are the globals replaced.
 */
#include "platform/hostdb/host_session.h"

#include "platform/hostdb/data_module.h"
#include "platform/hostdb/host_environment.h"
#include "platform/net/net_connection.h"

namespace plat {

HostSession::HostSession(const HostLogin& login)
    : net_(std::make_unique<TNetConnection>()), database_(login.database) {
  net_->Host = login.serverHost;
  net_->Port = login.serverPort;
  net_->Secure = login.secure;
  net_->CaFile = login.caFile;
  net_->Open();
  net_->Login(login.operador, login.senha);

  // Held locally until everything has loaded, so a failure closes it without touching the
  // installed connection.
  std::unique_ptr<TDataModule> db;
  try {
    db = std::make_unique<TDataModule>(login.database);
    env_ = LoadEnvironment(*db, login.operador, login.filial, login.serverHost, login.serverPort);
  } catch (...) {
    net_->Close();  // the server session would otherwise stay open until it expires
    throw;
  }
  session_ = {login.serverHost, login.serverPort, net_->SessionToken(), login.operador, login.secure, login.caFile};

  // Saved before the replacements below, since the destructor restores from these copies.
  previousEnv_ = CurrentEnvironment();
  previousFactory_ = CurrentConnectionFactory();
  previousDb_ = SetDtmDBGeral(std::move(db));
  SetEnvironment(env_);
  InstallNetConnections(session_);
}

HostSession::~HostSession() {
  SetConnectionFactory(std::move(previousFactory_));
  SetEnvironment(std::move(previousEnv_));
  // The returned module is the one this session installed; discarding it closes that database
  // connection.
  SetDtmDBGeral(std::move(previousDb_));
  net_->Close();  // logs out
}

}  // namespace plat
