// What a hostile or broken client sends: deep nesting, huge bodies, slow or idle
// connections. The server must refuse it cheaply and keep serving everyone else.
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http_fixture.h"
#include "seed.h"

using namespace srvtest;
using Args = std::vector<nlohmann::json>;

namespace {

const std::string kPath = "/PAG00200.rdmRetornoCNAB/";
constexpr std::size_t kMB = 1024 * 1024;

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A request head; the body, when given, follows it at once.
std::string Post(const std::string& method, std::size_t contentLength, const std::string& token = "",
                 const std::string& body = "") {
  std::string head = "POST " + kPath + method + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
  if (!token.empty()) head += "Authorization: Bearer " + token + "\r\n";
  return head + "Content-Length: " + std::to_string(contentLength) + "\r\n\r\n" + body;
}

class HttpLimits : public HttpFixture {
 protected:
  void Configure(srv::http::ServerConfig& c) override {
    c.maxBodyBytes = 4 * kMB;
    c.maxBodyTotalBytes = 8 * kMB;
    c.readTimeoutSeconds = 1;
    c.idleTimeoutSeconds = 1;
    c.headerDeadlineSeconds = 2;
  }
  std::string Token() { return Connect("ANA", "senha-da-ana")->SessionToken(); }
  // The answer to a request sent whole on a fresh connection.
  std::string Ask(const std::string& request) {
    RawClient c(port());
    c.Send(request);
    return c.Receive(5000);
  }
  void ExpectStillServing() {
    auto ana = Connect("ANA", "senha-da-ana");
    Args none;
    EXPECT_TRUE(ana->Call("GetParametros", none)["ok"].get<bool>());
  }
};

TEST_P(HttpLimits, DeepNestingIsRefusedWithAndWithoutASession) {
  const std::string deep = "{\"args\": " + Nested(150000) + "}";  // 300 KB
  EXPECT_EQ(StatusLine(Ask(Post("GetParametros", deep.size(), "", deep))), "HTTP/1.1 401 Unauthorized");
  const std::string token = Token();
  auto answer = Ask(Post("ValidaArqCNAB", deep.size(), token, deep));
  EXPECT_EQ(StatusLine(answer), "HTTP/1.1 400 Bad Request");
  EXPECT_NE(answer.find("JSON_INVALIDO"), std::string::npos);
  ExpectStillServing();
}

TEST_P(HttpLimits, BodiesAreNotReadBeforeTheCallerIsKnown) {
  const std::string token = Token();
  struct Case {
    std::string method, token;
    std::size_t length;
    std::string status;
  } cases[] = {
      {"ValidaArqCNAB", "", 100'000'000, "HTTP/1.1 401 Unauthorized"},
      {"ValidaArqCNAB", std::string(64, 'a'), 100'000'000, "HTTP/1.1 401 Unauthorized"},
      {"Apagar", token, 100'000'000, "HTTP/1.1 404 Not Found"},
      {"ValidaArqCNAB", token, 100'000'000, "HTTP/1.1 413 Payload Too Large"},
      {"GetParametros", token, 2 * kMB, "HTTP/1.1 413 Payload Too Large"},  // no packets: small bodies only
      {"Login", "", kMB, "HTTP/1.1 413 Payload Too Large"},
  };
  for (const auto& c : cases) {
    RawClient raw(port());
    raw.Send(Post(c.method, c.length, c.token));  // the head alone: the answer must not wait for the body
    EXPECT_EQ(StatusLine(raw.Receive(3000)), c.status) << c.method;
  }
  // Elsewhere than the methods, nothing is read either.
  RawClient other(port());
  other.Send("POST /outro HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n");
  EXPECT_EQ(StatusLine(other.Receive(3000)), "HTTP/1.1 404 Not Found");
  ExpectStillServing();
}

TEST_P(HttpLimits, BodiesInFlightShareOneBudget) {
  const std::string token = Token();
  // Two big uploads hold the whole budget while they arrive.
  RawClient first(port()), second(port());
  first.Send(Post("ValidaArqCNAB", 4 * kMB - 100, token, std::string(1000, ' ')));
  second.Send(Post("ValidaArqCNAB", 4 * kMB - 100, token, std::string(1000, ' ')));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto busy = Ask(Post("ValidaArqCNAB", 4 * kMB - 100, token));
  EXPECT_EQ(StatusLine(busy), "HTTP/1.1 503 Service Unavailable");
  EXPECT_NE(busy.find("SERVIDOR_OCUPADO"), std::string::npos);
  // A stalled upload is dropped after the read time-out and gives its share back.
  EXPECT_TRUE(first.ClosedWithin(4000));
  EXPECT_TRUE(second.ClosedWithin(4000));
  const std::string small = "{\"args\": []}";
  EXPECT_EQ(StatusLine(Ask(Post("GetParametros", small.size(), token, small))), "HTTP/1.1 200 OK");
}

TEST_P(HttpLimits, SlowClientsDoNotStallTheOthers) {
  std::atomic<bool> done{false};
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<RawClient>(port()));
    slow.back()->Send("POST " + kPath + "GetParametros HTTP/1.1\r\n");
  }
  // A header line now and then, each within the read time-out: they never finish.
  std::thread trickle([&] {
    for (int n = 0; !done; ++n) {
      for (auto& c : slow) c->Send("X-Lento-" + std::to_string(n) + ": 1\r\n");
      for (int i = 0; i < 5 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  ExpectStillServing();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  done = true;
  trickle.join();

  // A client that stops sending loses its connection after the time-out, in a request or between two.
  RawClient silent(port());
  silent.Send("POST " + kPath + "GetParametros HTTP/1.1\r\n");
  EXPECT_TRUE(silent.ClosedWithin(4000));
  RawClient idle(port());
  const std::string small = "{\"args\": []}";
  idle.Send(Post("GetParametros", small.size(), "", small));
  EXPECT_EQ(StatusLine(idle.Receive(3000)), "HTTP/1.1 401 Unauthorized");
  EXPECT_TRUE(idle.ClosedWithin(4000));
}

TEST_P(HttpLimits, AHeaderBlockTrickledInIsCutOffAtItsDeadline) {
  // The request line at once, then the headers a byte every 200 ms, well within the read
  // time-out: 40 s for the whole block. Others are served meanwhile.
  const std::string head = "X-Lento: " + std::string(180, 'a') + "\r\n\r\n";
  RawClient trickler(port());
  ASSERT_TRUE(trickler.Send("POST " + kPath + "GetParametros HTTP/1.1\r\n"));
  std::string cut;
  for (std::size_t i = 0; i < head.size() && cut.empty(); ++i) {
    if (!trickler.Send(head.substr(i, 1))) break;
    cut = trickler.Receive(200);
    if (i == 2) {
      const auto start = std::chrono::steady_clock::now();
      ExpectStillServing();
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
  }
  EXPECT_EQ(StatusLine(cut), "HTTP/1.1 400 Bad Request");
  // And the connection is done with: a request sent on it now gets no answer.
  const std::string small = "{\"args\": []}";
  trickler.Send(Post("GetParametros", small.size(), "", small));
  EXPECT_EQ(trickler.Receive(1500), "");

  // A kept-alive connection's later requests have deadlines of their own, from their first byte.
  RawClient kept(port());
  for (int i = 0; i < 5; ++i) {  // 600 ms apart, within the idle time: past the connection's first deadline
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(kept.Send(Post("GetParametros", small.size(), "", small))) << i;
    ASSERT_EQ(StatusLine(kept.Receive(1000)), "HTTP/1.1 401 Unauthorized") << i;
  }
}

TEST_P(HttpLimits, FiftyClientsConnectingAtOnceAreAllAnswered) {
  constexpr int kClients = 50;
  std::latch go(kClients);
  std::atomic<int> answered{0};
  std::vector<std::string> failures(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] {
      plat::TNetConnection c;
      c.Port = port();
      go.arrive_and_wait();
      try {
        c.Login("ANA", "senha-da-ana");
        Args none;
        if (c.Call("GetParametros", none)["ok"].get<bool>()) ++answered;
      } catch (const std::exception& e) {
        failures[i] = e.what();
      }
    });
  for (auto& t : clients) t.join();
  EXPECT_EQ(answered.load(), kClients) << [&] {
    std::string all;
    for (const auto& f : failures)
      if (!f.empty()) all += f + "\n";
    return all;
  }();
}

INSTANTIATE_DB_TEST(HttpLimits);

}  // namespace
