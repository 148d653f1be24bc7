#include "server/http/server.h"

#include <stdexcept>

#include <httplib.h>

namespace srv::http {

namespace {
void Send(httplib::Response& res, const Reply& r) {
  res.status = r.status;
  // Texts that are not valid UTF-8 are sent replaced rather than failing the answer.
  res.set_content(r.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json; charset=utf-8");
}
}  // namespace

Server::Server(db::Pool& pool, ServerConfig config) : config_(std::move(config)), dispatcher_(pool, config_.dispatch) {
  if (!config_.tlsCert.empty() || !config_.tlsKey.empty()) {
    if (config_.tlsCert.empty() || config_.tlsKey.empty())
      throw std::invalid_argument("TLS precisa do certificado e da chave");
    auto tls = std::make_unique<httplib::SSLServer>(config_.tlsCert.c_str(), config_.tlsKey.c_str());
    if (!tls->is_valid()) throw std::runtime_error("certificado ou chave TLS inválidos");
    http_ = std::move(tls);
  } else {
    http_ = std::make_unique<httplib::Server>();
  }
  const std::size_t threads = config_.threads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(config_.maxBodyBytes);
  http_->set_read_timeout(config_.readTimeoutSeconds, 0);
  http_->set_write_timeout(config_.readTimeoutSeconds, 0);

  const std::string prefix = std::string("/") + kServerName + "/";
  http_->Post(prefix + R"(([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    Send(res, dispatcher_.Handle(req.matches[1], req.get_header_value("Authorization"), req.body));
  });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 413)
      Send(res, ErrorReply(413, "REQUISICAO_GRANDE", "A requisição excede o tamanho permitido."));
    else if (res.body.empty())
      Send(res, ErrorReply(res.status == 200 ? 404 : res.status, "ENDERECO_INVALIDO",
                           "Endereço desconhecido no servidor de aplicação."));
  });
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Send(res, ErrorReply(500, "ERRO_INTERNO", "Erro interno do servidor de aplicação."));
  });
}

Server::~Server() = default;

int Server::Bind() {
  int port = config_.port;
  if (port == 0) {
    port = http_->bind_to_any_port(config_.host);
    if (port <= 0) throw std::runtime_error("não foi possível abrir uma porta em " + config_.host);
  } else if (!http_->bind_to_port(config_.host, port)) {
    throw std::runtime_error("não foi possível abrir " + config_.host + ":" + std::to_string(port));
  }
  return port;
}

void Server::Run() { http_->listen_after_bind(); }
void Server::Stop() { http_->stop(); }
bool Server::running() const { return http_->is_running(); }

}  // namespace srv::http
