#pragma once
// The HTTP endpoint: POST /PAG00200.rdmRetornoCNAB/<Method> with {"args": [...]}.
#include <cstddef>
#include <memory>
#include <string>

#include "server/http/body_budget.h"
#include "server/http/dispatch.h"

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

namespace srv::http {

// Sized for the largest return a bank sends: the validated packet of a 500,000-payment
// file with two occurrences a row comes to about 200 MB.
inline constexpr std::size_t kDefaultMaxBodyBytes = 256u * 1024 * 1024;

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8200;  // 0: any free port
  std::string tlsCert, tlsKey;  // both set: HTTPS
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;             // one request
  std::size_t maxBodyTotalBytes = 2 * kDefaultMaxBodyBytes;    // all requests at once
  // Short waits for a client's bytes, so that clients that send slowly or not at all give
  // their worker back soon; the longest wait is for one read, not for a whole request.
  int readTimeoutSeconds = 5;
  int writeTimeoutSeconds = 30;
  int idleTimeoutSeconds = 5;  // a kept-alive connection between requests
  // A request's whole header block, however its bytes trickle in.
  int headerDeadlineSeconds = 5;
  std::size_t threads = 64;    // many more than a handful of slow clients can hold
  DispatchConfig dispatch;
};

// True for an address that only this machine can reach.
bool IsLoopback(const std::string& host);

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
  void Serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read);
  ServerConfig config_;
  Dispatcher dispatcher_;
  BodyBudget budget_;
  std::unique_ptr<httplib::Server> http_;
  long long listenSocket_ = -1;
};

}  // namespace srv::http
