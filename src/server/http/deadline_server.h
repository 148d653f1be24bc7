#pragma once
// The library's server, plain or TLS, serving each connection through a ConnectionStream:
// a request's header block must be whole within the deadline of its connection being taken
// up (the first request) or of its first byte (a kept-alive one), or the connection goes.
#include <chrono>
#include <functional>
#include <type_traits>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "server/http/connection_stream.h"

namespace srv::http {

template <class Base>
class DeadlineServer : public Base {
 public:
  template <class... Args>
  explicit DeadlineServer(std::chrono::milliseconds headerDeadline, Args&&... args)
      : Base(std::forward<Args>(args)...), headerDeadline_(headerDeadline) {}
  // Run on the worker once each request's answer is sent and the request is gone.
  void set_after_request(std::function<void()> f) { afterRequest_ = std::move(f); }

 private:
  bool process_and_close_socket(socket_t sock) override {
    using Clock = ConnectionStream::Clock;
    const auto taken = Clock::now();
    bool ok = false;
    {
      SSL* ssl = nullptr;
      if constexpr (std::is_base_of_v<httplib::SSLServer, Base>) {
        ssl = ::SSL_new(this->ssl_context());
        if (!ssl) return Close(sock);
      }
      using std::chrono::microseconds, std::chrono::seconds;
      ConnectionStream stream(sock, ssl,
                              {std::chrono::duration_cast<std::chrono::milliseconds>(
                                   seconds(this->read_timeout_sec_) + microseconds(this->read_timeout_usec_)),
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   seconds(this->write_timeout_sec_) + microseconds(this->write_timeout_usec_))});
      stream.StartHeaders(taken + headerDeadline_);
      if (stream.Handshake()) ok = ServeRequests(stream, taken);
    }
    Close(sock);
    return ok;
  }

  // As the library does: up to its count of requests, each awaited for the kept-alive time.
  bool ServeRequests(ConnectionStream& stream, ConnectionStream::Clock::time_point taken) {
    auto stopping = [this] { return this->svr_sock_ == INVALID_SOCKET; };
    const std::chrono::seconds idle(this->keep_alive_timeout_sec_);
    bool ok = false;
    for (std::size_t left = this->keep_alive_max_count_; left > 0; --left) {
      const bool first = left == this->keep_alive_max_count_;
      if (!stream.WaitForRequest(first ? std::min<std::chrono::milliseconds>(idle, headerDeadline_) : idle, stopping))
        break;
      stream.StartHeaders(first ? taken + headerDeadline_ : ConnectionStream::Clock::now() + headerDeadline_);
      bool closed = false;
      ok = this->process_request(stream, left == 1, closed, [&](httplib::Request&) { stream.EndHeaders(); });
      stream.EndHeaders();
      if (afterRequest_) afterRequest_();
      if (!ok || closed || stream.CutOff()) break;
    }
    return ok;
  }

  static bool Close(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return false;
  }

  const std::chrono::milliseconds headerDeadline_;
  std::function<void()> afterRequest_;
};

}  // namespace srv::http
