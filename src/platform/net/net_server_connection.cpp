/*
 * Adapts the network client to the ServerConnection interface and installs it as the connection
 * factory, so connections the factory makes share one captured session.
 */
#include "platform/net/net_server_connection.h"

#include "platform/net/net_connection.h"

namespace plat {

namespace {

class NetServerConnection final : public ServerConnection {
 public:
  explicit NetServerConnection(NetSession session) : session_(std::move(session)) {
    ServerName = net_.ServerName;
    Host = session_.host;
    Port = session_.port;
  }
  void Close() override { net_.Close(); }
  bool Connected() const override { return net_.Connected(); }
  nlohmann::json Call(const std::string& method, std::vector<nlohmann::json>& args) override {
    // A call on a closed connection opens it first.
    if (!net_.Connected()) Open();
    return net_.Call(method, args);
  }

 protected:
  void DoOpen() override {
    // Copied at each open, so settings changed after construction still reach the client.
    net_.ServerName = ServerName;
    net_.Host = Host;
    net_.Port = Port;
    net_.ThrowException = ThrowException;
    net_.Secure = session_.secure;
    net_.CaFile = session_.caFile;
    net_.AdoptSession(session_.token, session_.operador);
    net_.Open();
  }

 private:
  NetSession session_;
  TNetConnection net_;
};

}  // namespace

void InstallNetConnections(NetSession session) {
  // The lambda keeps its own copy of the session, independent of the caller's object.
  SetConnectionFactory([session] { return std::make_unique<NetServerConnection>(session); });
}

}  // namespace plat
