#include "server/http/server.h"

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include <httplib.h>

#include "server/http/answer_text.h"
#include "server/http/deadline_server.h"

namespace srv::http {

namespace {

// A refused request's body up to this size is read and dropped, so that the answer reaches
// the client; a bigger one is left unread and the connection closed.
constexpr std::size_t kDrainBytes = 64 * 1024;

void Send(httplib::Response& res, Reply r) {
  res.status = r.status;
  // Printed straight into the response as the tree goes: a validated packet is tens of
  // megabytes, held once.
  res.body.clear();
  WriteAnswer(std::move(r.body), r.packets, res.body);
  res.set_header("Content-Type", "application/json; charset=utf-8");
}

// A big request's memory goes back to the system once its answer is out: the next big one
// may run on another worker, whose allocator arena would not reuse what this one freed.
constexpr std::size_t kGiveBackAfterBytes = 4 * 1024 * 1024;
thread_local bool heldMuch = false;

void GiveBackWhatABigRequestHeld() {
  if (std::exchange(heldMuch, false)) ::malloc_trim(0);
}

template <class S, class... Args>
std::unique_ptr<httplib::Server> MakeServer(std::chrono::milliseconds headerDeadline, Args&&... args) {
  auto s = std::make_unique<DeadlineServer<S>>(headerDeadline, std::forward<Args>(args)...);
  s->set_after_request(GiveBackWhatABigRequestHeld);
  return s;
}

Reply TooBig() { return ErrorReply(413, "REQUISICAO_GRANDE", "A requisição excede o tamanho permitido."); }
Reply Busy() {
  return ErrorReply(503, "SERVIDOR_OCUPADO",
                    "O servidor de aplicação está recebendo muitos dados agora. Tente de novo em instantes.");
}
Reply NotFound() {
  return ErrorReply(404, "ENDERECO_INVALIDO", "Endereço desconhecido no servidor de aplicação.");
}

// The announced body length; SIZE_MAX when it cannot be believed, 0 when none was given.
std::size_t DeclaredLength(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return 0;
  const std::string v = req.get_header_value("Content-Length");
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 18) return SIZE_MAX;
  return static_cast<std::size_t>(std::strtoull(v.c_str(), nullptr, 10));
}

bool MayHaveBody(const httplib::Request& req) {
  return DeclaredLength(req) > 0 || req.has_header("Transfer-Encoding");
}

void Refuse(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* read, const Reply& r) {
  if (MayHaveBody(req)) {
    bool drained = false;
    if (read && !req.has_header("Transfer-Encoding") && DeclaredLength(req) <= kDrainBytes)
      drained = (*read)([](const char*, std::size_t) { return true; });
    if (!drained) res.set_header("Connection", "close");
  }
  Send(res, r);
}

}  // namespace

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

Server::Server(db::Pool& pool, ServerConfig config)
    : config_(std::move(config)), dispatcher_(pool, config_.dispatch), budget_(config_.maxBodyTotalBytes) {
  const std::chrono::seconds headerDeadline(config_.headerDeadlineSeconds);
  if (!config_.tlsCert.empty() || !config_.tlsKey.empty()) {
    if (config_.tlsCert.empty() || config_.tlsKey.empty())
      throw std::invalid_argument("TLS precisa do certificado e da chave");
    http_ = MakeServer<httplib::SSLServer>(headerDeadline, config_.tlsCert.c_str(), config_.tlsKey.c_str());
    if (!http_->is_valid()) throw std::runtime_error("certificado ou chave TLS inválidos");
  } else {
    http_ = MakeServer<httplib::Server>(headerDeadline);
  }
  const std::size_t threads = config_.threads ? config_.threads : 1;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // The limits are kept by Serve, which knows the method; this only stops what slips past.
  http_->set_payload_max_length(config_.maxBodyBytes + 1);
  http_->set_read_timeout(config_.readTimeoutSeconds, 0);
  http_->set_write_timeout(config_.writeTimeoutSeconds, 0);
  http_->set_keep_alive_timeout(config_.idleTimeoutSeconds);
  // Answers go out at once instead of waiting for the client's acknowledgement.
  http_->set_tcp_nodelay(true);
  http_->set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listenSocket_ = static_cast<long long>(sock);
  });

  const std::string prefix = std::string("/") + kServerName + "/";
  // Everything but a POST to a method is answered before its body is read.
  http_->set_pre_routing_handler([prefix](const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST" && req.path.rfind(prefix, 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
    Refuse(req, res, nullptr, NotFound());
    return httplib::Server::HandlerResponse::Handled;
  });
  http_->Post(prefix + R"(([A-Za-z]+))",
              [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
                Serve(req, res, read);
              });
  http_->Post(R"(/.*)", [](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    Refuse(req, res, &read, NotFound());
  });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 413)
      Send(res, TooBig());
    else if (res.body.empty())
      Send(res, ErrorReply(res.status == 200 ? 404 : res.status, "ENDERECO_INVALIDO",
                           "Endereço desconhecido no servidor de aplicação."));
  });
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Send(res, ErrorReply(500, "ERRO_INTERNO", "Erro interno do servidor de aplicação."));
  });
}

Server::~Server() = default;

void Server::Serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
  Call call{req.matches[1], req.remote_addr, {}, {}};
  if (auto refused = dispatcher_.Admit(call, req.get_header_value("Authorization")))
    return Refuse(req, res, &read, *refused);

  const std::size_t limit = dispatcher_.BodyLimit(call.method, config_.maxBodyBytes);
  const std::size_t declared = DeclaredLength(req);
  if (declared > limit) return Refuse(req, res, nullptr, TooBig());
  BodyBudget::Share share(budget_);
  if (!share.HoldAtLeast(declared)) return Refuse(req, res, nullptr, Busy());

  std::string body;
  body.reserve(declared);
  const Reply* stop = nullptr;
  static const Reply tooBig = TooBig(), busy = Busy();
  const bool complete = read([&](const char* data, std::size_t n) {
    if (body.size() + n > limit) stop = &tooBig;
    else if (!share.HoldAtLeast(body.size() + n)) stop = &busy;
    if (stop) return false;
    body.append(data, n);
    return true;
  });
  if (stop) return Refuse(req, res, nullptr, *stop);
  if (!complete) {  // the client went away or stopped sending
    res.set_header("Connection", "close");
    return Send(res, ErrorReply(400, "REQUISICAO_INCOMPLETA", "A requisição chegou incompleta."));
  }
  heldMuch = body.size() > kGiveBackAfterBytes;
  Send(res, dispatcher_.Handle(call, std::move(body)));
  heldMuch = heldMuch || res.body.size() > kGiveBackAfterBytes;
}

int Server::Bind() {
  int port = config_.port;
  if (port == 0) {
    port = http_->bind_to_any_port(config_.host);
    if (port <= 0) throw std::runtime_error("não foi possível abrir uma porta em " + config_.host);
  } else if (!http_->bind_to_port(config_.host, port)) {
    throw std::runtime_error("não foi possível abrir " + config_.host + ":" + std::to_string(port));
  }
  // The library listens with a queue of five: fifty clients connecting at once found the
  // rest of their connections dropped. Listening again only lengthens the queue.
  if (listenSocket_ >= 0) ::listen(static_cast<socket_t>(listenSocket_), SOMAXCONN);
  return port;
}

void Server::Run() { http_->listen_after_bind(); }
void Server::Stop() { http_->stop(); }
bool Server::running() const { return http_->is_running(); }

}  // namespace srv::http
