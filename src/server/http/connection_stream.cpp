/*
 * Carries bytes between one socket, plain or TLS, and the HTTP parser, with waits bounded by poll.
 * The socket is non-blocking, so Handshake, Fill and write try the operation first and poll only
 * if it would block, in the direction it needs. Reads are served from a small buffer that Fill
 * refills, and their waits end at the read time or the header deadline, whichever is sooner. With
 * TLS, SIGPIPE is blocked on the calling thread from construction to destruction, so both belong
 * on the same thread.
 */
#include "server/http/connection_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace srv::http {

namespace {

// An address of another family gives an empty ip and leaves port as it was. Ports arrive in
// network byte order, hence ntohs.
void Describe(const sockaddr_storage& a, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

sigset_t OnlySigpipe() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGPIPE);
  return s;
}

}  // namespace

// Takes over ssl, which the destructor frees; the socket is not closed here.
ConnectionStream::ConnectionStream(socket_t sock, SSL* ssl, StreamTimes times) : sock_(sock), ssl_(ssl), times_(times) {
  const int flags = ::fcntl(sock_, F_GETFL, 0);
  if (flags >= 0) ::fcntl(sock_, F_SETFL, flags | O_NONBLOCK);
  if (ssl_) {
    ::SSL_set_fd(ssl_, sock_);
    // TLS writes to a client that went away must fail, not end the process: plain writes say
    // so with MSG_NOSIGNAL, the TLS library's cannot.
    const sigset_t pipe = OnlySigpipe();
    ::pthread_sigmask(SIG_BLOCK, &pipe, &savedMask_);
  }
}

ConnectionStream::~ConnectionStream() {
  if (!ssl_) return;
  ::SSL_shutdown(ssl_);  // our half only: waiting for the client's would hold the worker
  ::SSL_free(ssl_);
  // A SIGPIPE raised while blocked stays pending and would be delivered as soon as the old mask
  // returns, by default ending the process. It is therefore taken off first, with a zero time-out
  // so that this cannot wait.
  const sigset_t pipe = OnlySigpipe();
  sigset_t pending;
  if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
    const timespec now{0, 0};
    ::sigtimedwait(&pipe, nullptr, &now);
  }
  ::pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

int ConnectionStream::Poll(bool forWrite, Clock::duration wait) const {
  pollfd p{sock_, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
  // Rounded up, so that 0.4 ms left waits 1 ms instead of polling with 0 in a tight loop. A
  // negative wait becomes 0, because poll takes a negative time-out as endless.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(wait, Clock::duration::zero()));
  for (;;) {
    const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(ms.count(), 1'000'000'000)));
    if (r < 0 && errno == EINTR) continue;
    // The descriptor is not open; poll counts this as a ready result, so it is turned into an
    // error.
    if (r > 0 && (p.revents & POLLNVAL)) return -1;
    return r;  // an error or hang-up counts as ready: the read or write then tells what it is
  }
}

// With a read time of 5 s and a deadline 2 s away, the wait is 2 s. Past the deadline it is
// negative, which Poll treats as no wait.
ConnectionStream::Clock::duration ConnectionStream::ReadWait() const {
  const auto now = Clock::now();
  Clock::duration wait = times_.read;
  if (deadline_ != Clock::time_point::max()) wait = std::min(wait, deadline_ - now);
  return wait;
}

// TLS may hold bytes already decrypted while the socket itself has nothing to read; polling alone
// would miss them.
bool ConnectionStream::Buffered() const { return begin_ < end_ || (ssl_ && ::SSL_pending(ssl_) > 0); }

bool ConnectionStream::Handshake() {
  if (!ssl_) return true;
  for (;;) {
    if (Clock::now() >= deadline_) return false;
    // SSL_get_error also looks at the thread's error queue, where an entry left by an earlier call
    // would distort the result.
    ERR_clear_error();
    const int r = ::SSL_accept(ssl_);
    if (r == 1) return true;
    const int e = ::SSL_get_error(ssl_, r);
    if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) return false;
    // The deadline bounds waits in both directions here, so StartHeaders has to come before the
    // handshake for it to apply.
    if (Poll(e == SSL_ERROR_WANT_WRITE, ReadWait()) <= 0) return false;
  }
}

bool ConnectionStream::is_readable() const { return Buffered() || Poll(false, ReadWait()) > 0; }

bool ConnectionStream::is_writable() const { return Poll(true, times_.write) > 0; }

// Discards whatever the buffer holds, so read calls it only once the buffer is used up.
bool ConnectionStream::Fill() {
  begin_ = end_ = 0;
  for (;;) {
    // Checked before each attempt: a client whose bytes keep arriving may never cause a wait that
    // times out.
    if (Clock::now() >= deadline_) {
      cutOff_ = true;
      return false;
    }
    int want = 0;  // 0 read, 1 write, -1 give up
    if (ssl_) {
      ERR_clear_error();
      const int n = ::SSL_read(ssl_, buf_, sizeof buf_);
      if (n > 0) {
        end_ = static_cast<std::size_t>(n);
        return true;
      }
      const int e = ::SSL_get_error(ssl_, n);
      want = e == SSL_ERROR_WANT_READ ? 0 : e == SSL_ERROR_WANT_WRITE ? 1 : -1;
    } else {
      const ssize_t n = ::recv(sock_, buf_, sizeof buf_, 0);
      if (n > 0) {
        end_ = static_cast<std::size_t>(n);
        return true;
      }
      // A result of 0 is the peer's orderly close and gives up like an error; only a would-block
      // or an interrupted call is tried again.
      want = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    }
    if (want < 0 || Poll(want == 1, want == 1 ? times_.write : ReadWait()) <= 0) {
      // The wait may have ended by the read time or by the deadline; the clock tells which, and
      // only the deadline marks the connection as cut off.
      cutOff_ = Clock::now() >= deadline_;
      return false;
    }
  }
}

// May return less than asked: with 10 bytes buffered and 100 wanted, it returns 10. The end of the
// stream gives -1, like a time-out or error.
ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (begin_ == end_ && !Fill()) return -1;
  const std::size_t n = std::min(size, end_ - begin_);
  std::memcpy(ptr, buf_ + begin_, n);
  begin_ += n;
  return static_cast<ssize_t>(n);
}

// May send only part of the data; the caller continues from the count returned. Waits here use the
// write time alone, not the header deadline.
ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (size == 0) return 0;
  for (;;) {
    int want = 1;
    if (ssl_) {
      ERR_clear_error();
      // SSL_write takes an int length, so one call is capped at 1 GiB. A retry passes the same
      // pointer and length, as the library requires by default.
      const int n = ::SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
      if (n > 0) return n;
      const int e = ::SSL_get_error(ssl_, n);
      want = e == SSL_ERROR_WANT_WRITE ? 1 : e == SSL_ERROR_WANT_READ ? 0 : -1;
    } else {
      const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
      if (n >= 0) return n;
      want = errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 1 : -1;
    }
    if (want < 0 || Poll(want == 1, times_.write) <= 0) return -1;
  }
}

// On failure, ip and port keep the caller's values.
void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0) Describe(a, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0) Describe(a, ip, port);
}

}  // namespace srv::http
