/*
 * Fixes the order in which a connection opens and chooses who makes it. Open does nothing when
 * already connected; otherwise BeforeConnect runs first, so DoOpen sees the host and port it set.
 */
#include "platform/env/server_connection.h"

#include <stdexcept>

namespace plat {

void ServerConnection::Open() {
  if (Connected()) return;
  if (BeforeConnect) BeforeConnect(*this);
  DoOpen();
}

namespace {

// Until the host installs the real client nothing is reachable; the screens still open.
class Unconnected final : public ServerConnection {
 public:
  void Close() override {}
  bool Connected() const override { return false; }
  nlohmann::json Call(const std::string&, std::vector<nlohmann::json>&) override {
    throw std::runtime_error("Sem conexão com o servidor de aplicação.");
  }

 protected:
  // Does not throw, so Open returns normally and the failure appears only at Call.
  void DoOpen() override {}
};

ConnectionFactory& Factory() {
  static ConnectionFactory f;
  return f;
}

}  // namespace

void SetConnectionFactory(ConnectionFactory factory) { Factory() = std::move(factory); }
ConnectionFactory CurrentConnectionFactory() { return Factory(); }

std::unique_ptr<ServerConnection> NewServerConnection() {
  if (Factory()) return Factory()();
  return std::make_unique<Unconnected>();
}

}  // namespace plat
