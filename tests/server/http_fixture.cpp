/*
 * Starts a real server on its own thread for each test and gives the tests two kinds of client.
 * SetUp seeds the database, sets passwords, binds the port and waits until the server runs;
 * TearDown stops it and joins the thread. RawClient sends arbitrary bytes over a socket and reads
 * under a deadline, so a silent server cannot hang a test.
 */
#include "http_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "seed.h"
#include "server/auth/auth.h"

namespace srvtest {

void HttpFixture::SetUp() {
  DbFixture::SetUp();
  // A skip in the base SetUp only returns from that function, so it has to be checked here before
  // the database is used.
  if (IsSkipped()) return;
  Seed(db());
  srv::auth::SetPassword(db(), "ANA", "senha-da-ana", srv::auth::HashCost::Minimal);
  srv::auth::SetPassword(db(), "BETO", "senha-do-beto", srv::auth::HashCost::Minimal);
  pool_ = std::make_unique<srv::db::Pool>(connection(), 4);
  srv::http::ServerConfig cfg;
  // Port 0 lets the system pick a free one; Bind returns it before the thread starts, so port_ is
  // set when a test connects.
  cfg.port = 0;
  cfg.maxBodyBytes = 64 * 1024;
  cfg.maxBodyTotalBytes = 256 * 1024;
  cfg.dispatch.tokenLifetimeSeconds = 3600;
  // Called after the defaults and before the server is built, so a derived fixture can override
  // any of them.
  Configure(cfg);
  server_ = std::make_unique<srv::http::Server>(*pool_, cfg);
  port_ = server_->Bind();
  thread_ = std::thread([this] { server_->Run(); });
  while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void HttpFixture::TearDown() {
  // The clock offset outlives the fixture, so a test that moved the time would otherwise affect
  // the next one.
  srv::auth::SetClockOffsetForTests(0);
  if (server_) server_->Stop();
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<plat::TNetConnection> HttpFixture::Connect(const std::string& oper, const std::string& pw) {
  auto c = std::make_unique<plat::TNetConnection>();
  // The callback holds this fixture's pointer, so the connection must not be opened again after
  // the fixture is gone.
  c->BeforeConnect = [this](plat::TNetConnection& n) {
    n.Host = "127.0.0.1";
    n.Port = port_;
  };
  c->Open();
  if (!oper.empty()) c->Login(oper, pw);
  return c;
}

RawClient::RawClient(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    // With -1, Send returns false, Receive returns nothing and ClosedWithin returns true.
    fd_ = -1;
  }
}

RawClient::~RawClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawClient::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error instead of a signal that ends the test program.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return fd_ >= 0;
}

std::string RawClient::Receive(int milliseconds) {
  std::string out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (fd_ >= 0) {
    // Worked out anew on each pass, so many small reads share one time limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[4096];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // One answer is enough: stop once its body is complete.
    auto head = out.find("\r\n\r\n");
    auto cl = out.find("Content-Length: ");
    // With the blank line at offset 100 and a length of 20, the answer is complete at 124 bytes.
    if (head != std::string::npos && cl != std::string::npos && cl < head &&
        out.size() >= head + 4 + std::stoul(out.substr(cl + 16)))
      break;
  }
  return out;
}

bool RawClient::ClosedWithin(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (fd_ >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    // Data still arriving is read and thrown away, so that the close behind it can be seen; an
    // error such as a reset counts as closed.
    if (::recv(fd_, buf, sizeof buf, 0) <= 0) return true;
  }
  return true;
}

std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

}  // namespace srvtest
