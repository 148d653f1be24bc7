#pragma once
// The HTTP endpoint: POST /PAG00200.rdmRetornoCNAB/<Method> with {"args": [...]}.
#include <memory>
#include <string>

#include "server/http/dispatch.h"

namespace httplib {
class Server;
}

namespace srv::http {

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8200;  // 0: any free port
  std::string tlsCert, tlsKey;  // both set: HTTPS
  std::size_t maxBodyBytes = 256u * 1024 * 1024;
  int readTimeoutSeconds = 120;
  std::size_t threads = 8;
  DispatchConfig dispatch;
};

class Server {
 public:
  Server(db::Pool& pool, ServerConfig config);
  ~Server();
  // Binds; returns the port (the chosen one when 0 was asked). Throws when it cannot.
  int Bind();
  // Serves until Stop.
  void Run();
  void Stop();
  bool running() const;

 private:
  ServerConfig config_;
  Dispatcher dispatcher_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace srv::http
