#pragma once
// What a screen needs of its connection to the application server: open it (after its
// BeforeConnect handler set host and port), close it, know whether it is open. The
// client of the server implements it; a factory installed by the host (or a test) makes
// one for each screen that owns a connection.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

class ServerConnection {
 public:
  virtual ~ServerConnection() = default;

  std::string ServerName;  // "PAG00200.rdmRetornoCNAB"
  std::string Host;
  int Port = 0;
  bool ThrowException = false;
  std::function<void(ServerConnection&)> BeforeConnect;

  // Runs BeforeConnect, then connects.
  void Open();
  virtual void Close() = 0;
  virtual bool Connected() const = 0;
  // A method of the server object by name with positional arguments; by-reference
  // arguments come back in place. Wrapped failures come back for CheckResultServ; a
  // server that cannot be reached is an error.
  virtual nlohmann::json Call(const std::string& method, std::vector<nlohmann::json>& args) = 0;

 protected:
  virtual void DoOpen() = 0;
};

using ConnectionFactory = std::function<std::unique_ptr<ServerConnection>()>;
// The default factory makes connections that stay closed.
void SetConnectionFactory(ConnectionFactory factory);
// The factory installed now (empty: the default), so a scope can put it back.
ConnectionFactory CurrentConnectionFactory();
std::unique_ptr<ServerConnection> NewServerConnection();

}  // namespace plat
