#pragma once
// One accepted connection as the library's request parser reads it, plain or TLS, with a
// deadline for the header block as a whole: the library only bounds each read, so a client
// trickling a header byte now and then would hold a worker for as long as it liked.
#include <signal.h>

#include <chrono>
#include <cstddef>
#include <string>

#include <httplib.h>

namespace srv::http {

struct StreamTimes {
  std::chrono::milliseconds read, write;
};

class ConnectionStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;
  // ssl: a fresh session over sock, or null for plain HTTP. The socket is made non-blocking.
  ConnectionStream(socket_t sock, SSL* ssl, StreamTimes times);
  ~ConnectionStream() override;
  ConnectionStream(const ConnectionStream&) = delete;
  ConnectionStream& operator=(const ConnectionStream&) = delete;

  // Reads stop at the deadline until EndHeaders lifts it.
  void StartHeaders(Clock::time_point deadline) { deadline_ = deadline; }
  void EndHeaders() { deadline_ = Clock::time_point::max(); }
  // True once a header block ran past its deadline: the connection is not to be used again.
  bool CutOff() const { return cutOff_; }
  // The TLS handshake, within the header deadline; true at once for plain HTTP.
  bool Handshake();
  // Waits up to the time for a request's first byte; stop() is asked every tenth of a second.
  template <class Stop>
  bool WaitForRequest(std::chrono::milliseconds idle, Stop&& stop) {
    const auto until = Clock::now() + idle;
    while (!stop()) {
      if (Buffered()) return true;
      const auto left = until - Clock::now();
      if (left <= Clock::duration::zero()) return false;
      const int r = Poll(false, std::min<Clock::duration>(left, std::chrono::milliseconds(100)));
      if (r != 0) return r > 0;
    }
    return false;
  }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return sock_; }

 private:
  bool Buffered() const;
  // 1 ready, 0 time out, -1 error.
  int Poll(bool forWrite, Clock::duration wait) const;
  Clock::duration ReadWait() const;
  // Fills the buffer from the socket; false on time-out, error or end.
  bool Fill();

  socket_t sock_;
  SSL* ssl_;
  StreamTimes times_;
  Clock::time_point deadline_ = Clock::time_point::max();
  char buf_[4096];
  std::size_t begin_ = 0, end_ = 0;
  bool cutOff_ = false;
  sigset_t savedMask_{};
};

}  // namespace srv::http
