#pragma once
// A real application server on a free loopback port over the seeded test database, and
// ways to talk to it: the product's client, or a raw socket for what a client never sends.
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/net_connection.h"
#include "server/db/pool.h"
#include "server/http/server.h"
#include "test_db.h"

namespace srvtest {

class HttpFixture : public DbFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Changes the server's settings before it starts.
  virtual void Configure(srv::http::ServerConfig&) {}

  // A connection whose BeforeConnect points it at the test server, as the browser does.
  std::unique_ptr<plat::TNetConnection> Connect(const std::string& oper = "", const std::string& pw = "");
  static std::string ErrorCode(const nlohmann::json& wrapped) { return wrapped["error"]["code"].get<std::string>(); }
  int port() const { return port_; }

 private:
  std::unique_ptr<srv::db::Pool> pool_;
  std::unique_ptr<srv::http::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// A plain TCP connection to the test server.
class RawClient {
 public:
  explicit RawClient(int port);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  bool Send(const std::string& bytes);
  // What arrives within the time, until the peer closes or the time is up.
  std::string Receive(int milliseconds);
  // True when the server closed the connection within the time.
  bool ClosedWithin(int milliseconds);

 private:
  int fd_ = -1;
};

// The first line of an HTTP answer ("HTTP/1.1 401 Unauthorized"), or empty.
std::string StatusLine(const std::string& answer);

}  // namespace srvtest
