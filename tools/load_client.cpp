// load-client: many operators looking things up at once through the product's own client,
// beside clients that send a header line every few seconds and never finish a request.
// Prints requests/s and latencies; exit code 1 when a call failed beyond the refusals a
// busy server may answer.
//   load-client --port P [--clients 50] [--slow 8] [--seconds 20] [--empresa 01]
//   (operator DEMO, password in CNAB_SENHA)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_connection.h"

namespace {

using Clock = std::chrono::steady_clock;
using Args = std::vector<nlohmann::json>;

// The port has no usable default, as main refuses 0. The password comes from the environment, and
// slowEverySeconds has no flag.
struct Options {
  int port = 0, clients = 50, slow = 8, seconds = 20, slowEverySeconds = 5;
  std::string empresa = "01", operador = "DEMO", password;
};

// Shared by all operator threads, which write through Add under the mutex. Main reads the fields
// without locking, but only after joining the threads.
struct Tally {
  std::mutex mutex;
  std::vector<double> millis;
  long long ok = 0, busy = 0, errors = 0;
  std::vector<std::string> samples;  // the first few errors, to show
  // Kind 0 is an answer, 1 a refusal by a busy server, and any other value an error. The time is
  // kept for all of them, so the percentiles include refused and failed calls.
  void Add(double ms, int kind, const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    millis.push_back(ms);
    (kind == 0 ? ok : kind == 1 ? busy : errors)++;
    if (kind == 2 && samples.size() < 5) samples.push_back(what);
  }
};

// The look-ups of a browsing operator, in turn.
Args NextCall(int i, const Options& o, std::string& method) {
  // Sets the method's name through the reference and returns its arguments, which must stay in
  // step with each other.
  switch (i % 5) {
    case 0:
      method = "GetCNABPag";
      return {o.empresa, "", 0, 0, "", "", "", "", 0, 0, "", 0, 0, ""};
    case 1:
      method = "GetBoletoPag";
      return {o.empresa, "1"};
    case 2:
      method = "GetParametros";
      return {};
    case 3:
      method = "GetEmprBanc";
      return {"237", o.empresa};
    default:
      method = "GetErroCNABPag";
      return {"0001", "0000000001"};
  }
}

// Each operator has its own connection and sends its next call as soon as the last one ends. The
// end time is checked only between calls, so a call under way may finish after it.
void Operator(const Options& o, Clock::time_point end, Tally& tally) {
  plat::TNetConnection c;
  c.Port = o.port;
  c.ReadTimeoutSeconds = 30;
  try {
    c.Open();
    c.Login(o.operador, o.password);
  } catch (const std::exception& e) {
    // A failed login counts as one error of 0 ms and ends this operator, while the others go on.
    tally.Add(0, 2, std::string("Login: ") + e.what());
    return;
  }
  for (int i = 0; Clock::now() < end; ++i) {
    std::string method;
    Args args = NextCall(i, o, method);
    const auto t0 = Clock::now();
    int kind = 0;
    std::string what;
    try {
      nlohmann::json r = c.Call(method, args);
      // Wrapped methods answer {"ok": ...}; plain ones their packet.
      if (r.is_object() && r.contains("ok") && !r["ok"].get<bool>()) {
        // Only this code is a tolerated refusal. An answer whose "error" is missing makes value()
        // throw, and the catch below counts it as an error.
        const std::string code = r["error"].value("code", "");
        kind = code == "SERVIDOR_OCUPADO" ? 1 : 2;
        what = method + ": " + r.dump().substr(0, 200);
      }
    } catch (const std::exception& e) {
      kind = 2;
      what = method + ": " + e.what();
    }
    tally.Add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), kind, what);
  }
  c.Close();
}

// Holds a connection open with a header line every few seconds; a new one when the server
// closes it. Counts the connections the server ended.
void SlowClient(const Options& o, Clock::time_point end, std::atomic<long long>& closed) {
  while (Clock::now() < end) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(o.port));
    // Connects to the local machine only.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      if (fd >= 0) ::close(fd);
      // Without this pause a refused connection would be retried in a tight loop.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      continue;
    }
    // The blank line that ends HTTP headers is never sent, so the request stays unfinished however
    // many header lines follow.
    std::string line = "POST /PAG00200.rdmRetornoCNAB/GetParametros HTTP/1.1\r\n";
    for (int n = 0; Clock::now() < end; ++n) {
      // MSG_NOSIGNAL makes a send to a closed connection return an error instead of raising
      // SIGPIPE, which would end the whole process. A close is therefore noticed only at a later
      // send.
      if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
        ++closed;
        break;
      }
      line = "X-Lento-" + std::to_string(n) + ": 1\r\n";
      // Sleeps in slices of 100 ms, 50 of them for 5 seconds, so the thread stops soon after the
      // end time.
      for (int t = 0; t < o.slowEverySeconds * 10 && Clock::now() < end; ++t)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(fd);
  }
}

// Returns 0 for no samples. It reorders the vector in place but loses no value, so it can be
// called again for another percentile.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  // The index is capped at the last element: for 50 samples, 0.99 gives 49.5, cut to index 49, the
  // largest.
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--port") o.port = std::atoi(v.c_str());
    else if (k == "--clients") o.clients = std::atoi(v.c_str());
    else if (k == "--slow") o.slow = std::atoi(v.c_str());
    else if (k == "--seconds") o.seconds = std::atoi(v.c_str());
    else if (k == "--empresa") o.empresa = v;
    else if (k == "--operador") o.operador = v;
    else {
      std::fprintf(stderr, "opção desconhecida: %s\n", k.c_str());
      return 2;
    }
  }
  if (const char* pw = std::getenv("CNAB_SENHA")) o.password = pw;
  // Zero clients or zero slow clients are accepted, so either kind can run alone.
  if (o.port <= 0 || o.clients < 0 || o.slow < 0 || o.seconds <= 0 || o.seconds > 3600) {
    std::fprintf(stderr, "uso: load-client --port P [--clients 50] [--slow 8] [--seconds 20] (senha em CNAB_SENHA)\n");
    return 2;
  }

  Tally tally;
  std::atomic<long long> slowClosed{0};
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(o.seconds);
  std::vector<std::thread> threads;
  // std::thread copies its arguments, so the shared objects go in through cref and ref. They live
  // in main and must outlast the threads, which the joins below ensure.
  for (int i = 0; i < o.slow; ++i) threads.emplace_back(SlowClient, std::cref(o), end, std::ref(slowClosed));
  for (int i = 0; i < o.clients; ++i) threads.emplace_back(Operator, std::cref(o), end, std::ref(tally));
  for (auto& t : threads) t.join();
  // Measured after the joins, so calls that ran past the end time are divided by the time they
  // really took.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  const long long total = tally.ok + tally.busy + tally.errors;
  std::printf("consultas: %lld em %.1f s, %.0f por segundo; p50 %.1f ms, p99 %.1f ms, máx %.1f ms\n", total, seconds,
              static_cast<double>(total) / seconds, Percentile(tally.millis, 0.50), Percentile(tally.millis, 0.99),
              tally.millis.empty() ? 0.0 : *std::max_element(tally.millis.begin(), tally.millis.end()));
  std::printf("respondidas: %lld; servidor ocupado: %lld; erros: %lld; clientes lentos: %d, conexões encerradas pelo servidor: %lld\n",
              tally.ok, tally.busy, tally.errors, o.slow, slowClosed.load());
  for (const auto& s : tally.samples) std::printf("  erro: %s\n", s.c_str());
  // Busy refusals do not fail the run, but a run without a single recorded call does, as with
  // --clients 0.
  return tally.errors == 0 && total > 0 ? 0 : 1;
}
