/*
 * Calls the application server's methods as JSON posts over one kept-alive HTTP client. Login,
 * Logout and Call all go through Post, which opens the connection on demand, adds the session
 * token and turns transport failures into ENetError codes. Refusals in the reply are left to Login
 * and Call, which read the HTTP status. Whether the session is owned or adopted decides what Close
 * does with it.
 */
#include "platform/net/net_connection.h"

#include <httplib.h>

#include "platform/server_result.h"

namespace plat {

struct TNetConnection::Impl {
  std::unique_ptr<httplib::Client> client;
};

namespace {
// The methods that get LongReadTimeoutSeconds in Post.
bool IsLongCall(const std::string& method) {
  return method == "ValidaArqCNAB" || method == "ImportaCNAB" || method == "GeraEstorno" ||
         method == "VerificaEstorno";
}
}  // namespace

TNetConnection::TNetConnection() : impl_(std::make_unique<Impl>()) {}
TNetConnection::~TNetConnection() = default;

void TNetConnection::Open() {
  // Runs before the address is checked, because the hook may be what fills in Host and Port.
  if (BeforeConnect) BeforeConnect(*this);
  if (Host.empty() || Port <= 0 || Port > 65535)
    throw ENetError("ENDERECO_INVALIDO", "Endereço do servidor de aplicação não configurado.");
  const std::string url = (Secure ? "https://" : "http://") + Host + ":" + std::to_string(Port);
  impl_->client = std::make_unique<httplib::Client>(url);
  if (!impl_->client->is_valid()) throw ENetError("ENDERECO_INVALIDO", "Endereço do servidor de aplicação inválido.");
  impl_->client->set_connection_timeout(ConnectTimeoutSeconds, 0);
  impl_->client->set_read_timeout(ReadTimeoutSeconds, 0);
  impl_->client->set_write_timeout(ReadTimeoutSeconds, 0);
  impl_->client->set_keep_alive(true);
  // A request goes out as head and body: without this the body waits for the server's
  // delayed acknowledgement, some 40 ms a call on a kept-alive connection.
  impl_->client->set_tcp_nodelay(true);
  if (Secure) {
    impl_->client->enable_server_certificate_verification(true);
    if (!CaFile.empty()) impl_->client->set_ca_cert_path(CaFile.c_str());
  }
  connected_ = true;
}

void TNetConnection::Close() {
  // Logout has to go out while connected_ is still true and the client exists, since Post would
  // otherwise open a new connection just to log out.
  if (connected_ && !token_.empty() && ownsSession_) {
    try {
      int status = 0;
      Post("Logout", {{"args", nlohmann::json::array()}}, status);
    } catch (const ENetError&) {
      // The server is gone already; the session expires on its own.
    }
  }
  // An adopted token survives, so a later call that reopens the connection still carries it.
  if (ownsSession_) token_.clear();
  impl_->client.reset();
  connected_ = false;
}

void TNetConnection::AdoptSession(const std::string& token, const std::string& operador) {
  token_ = token;
  operador_ = operador;
  ownsSession_ = false;
}

nlohmann::json TNetConnection::Post(const std::string& method, const nlohmann::json& body, int& status) {
  if (!connected_) Open();
  // Set on each call because the client is reused: a long call would otherwise leave its time-out
  // to the short ones after it.
  impl_->client->set_read_timeout(IsLongCall(method) ? LongReadTimeoutSeconds : ReadTimeoutSeconds, 0);
  httplib::Headers headers;
  if (!token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
  // The replace handler puts U+FFFD where a string is not valid UTF-8; the default handler would
  // throw instead of sending.
  auto res = impl_->client->Post(("/" + ServerName + "/" + method).c_str(), headers,
                                 body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                 "application/json");
  // No response arrived at all. The code chosen here also steers PostRepeating, which asks again
  // after TEMPO_ESGOTADO and FALHA_REDE but not after SEM_CONEXAO or TLS_INVALIDO.
  if (!res) {
    const auto err = res.error();
    std::string where = Host + ":" + std::to_string(Port);
    if (err == httplib::Error::Connection || err == httplib::Error::ConnectionTimeout)
      throw ENetError("SEM_CONEXAO", "Não foi possível conectar ao servidor de aplicação (" + where + ").");
    if (err == httplib::Error::Read)
      throw ENetError("TEMPO_ESGOTADO", "O servidor de aplicação (" + where + ") não respondeu a tempo.");
    if (err == httplib::Error::SSLConnection || err == httplib::Error::SSLServerVerification)
      throw ENetError("TLS_INVALIDO", "A conexão segura com o servidor de aplicação (" + where + ") falhou.");
    throw ENetError("FALHA_REDE", "Falha de comunicação com o servidor de aplicação (" + where + ").");
  }
  status = res->status;
  // With exceptions off, a body that is not JSON parses to a discarded value. An error status is
  // not a failure here, as its body carries the error the caller reports.
  auto j = nlohmann::json::parse(res->body, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw ENetError("RESPOSTA_INVALIDA", "Resposta inválida do servidor de aplicação.");
  return j;
}

void TNetConnection::Login(const std::string& operador, const std::string& senha) {
  int status = 0;
  auto j = Post("Login", {{"args", {operador, senha}}}, status);
  if (status != 200) {
    std::string msg = j.contains("error") ? j["error"].value("message", "") : "";
    throw ENetError(j.contains("error") ? j["error"].value("code", "LOGIN_INVALIDO") : "LOGIN_INVALIDO",
                    msg.empty() ? "Operador ou senha inválidos." : msg);
  }
  token_ = j["result"].value("token", "");
  operador_ = operador;
  // Makes Close log this session out, even if an adopted one was in use before.
  ownsSession_ = true;
}

nlohmann::json TNetConnection::PostRepeating(const std::string& method, const nlohmann::json& body, int& status) {
  for (int attempt = 1;; ++attempt) {
    try {
      return Post(method, body, status);
    } catch (const ENetError& e) {
      // With these two codes the request may have reached the server, so the import's outcome is
      // unknown. With ImportAttempts at 5, the fifth such failure is thrown with the advice to
      // read the file again; other errors are thrown at once with their own text.
      const bool lost = e.code() == "TEMPO_ESGOTADO" || e.code() == "FALHA_REDE";
      if (!lost || attempt >= ImportAttempts)
        throw ENetError(e.code(), lost ? std::string(e.what()) +
                                             " A importação pode ter sido concluída: leia o arquivo de novo, que o "
                                             "servidor avisa se ele já foi importado."
                                       : std::string(e.what()));
    }
  }
}

nlohmann::json TNetConnection::Call(const std::string& method, std::vector<nlohmann::json>& args) {
  int status = 0;
  auto j = method == "ImportaCNAB" ? PostRepeating(method, {{"args", args}}, status) : Post(method, {{"args", args}}, status);
  // A reply without "result" counts as a failure even with a success status; the defaults below
  // stand in for whatever the error object does not give. The arguments stay as they were on this
  // path.
  if (status >= 400 || !j.contains("result")) {
    std::string code = "ERRO_SERVIDOR", msg = "Erro no servidor de aplicação.";
    if (j.contains("error") && j["error"].is_object()) {
      code = j["error"].value("code", code);
      msg = j["error"].value("message", msg);
    }
    if (ThrowException) throw ENetError(code, msg);
    return WrapError(code, msg);
  }
  // The keys are argument positions as text: {"1": x} replaces args[1]. Keys that do not start
  // with a number, or that lie past the end of args, are ignored.
  if (auto br = j.find("byref"); br != j.end() && br->is_object())
    for (const auto& [key, value] : br->items()) {
      std::size_t i = 0;
      try {
        i = std::stoul(key);
      } catch (const std::exception&) {
        continue;
      }
      if (i < args.size()) args[i] = value;
    }
  return j["result"];
}

}  // namespace plat
