#include "server/http/dispatch.h"

#include <map>

#include <spdlog/spdlog.h>

#include "server/auth/auth.h"
#include "server/service/errors.h"
#include "server/service/packet.h"

namespace srv::http {

Reply ErrorReply(int status, const std::string& code, const std::string& message) {
  return {status, {{"error", {{"code", code}, {"message", message}}}}};
}

namespace {

// Argument kinds: s text, S text by reference, n date or amount, v data packet.
const std::map<std::string, std::string>& Signatures() {
  static const std::map<std::string, std::string> sig = {
      {"GetCNABPag", "sSnnSSssnnSnns"}, {"GetBoletoPag", "ss"},      {"GetErroCNABPag", "ss"},
      {"GetEmprBanc", "ss"},            {"GetParametros", ""},       {"ValidaArqCNAB", "ssvvv"},
      {"ImportaCNAB", "vvvv"},          {"VerificaEstorno", "v"},    {"GeraEstorno", "vSsnss"},
      {"GetChaveBolCaixa", "SSn"},      {"GetBolBanrisul", "S"},
  };
  return sig;
}

bool KindMatches(char kind, const nlohmann::json& a) {
  switch (kind) {
    case 's':
    case 'S':
      return a.is_string() || a.is_null();
    case 'n':
      return a.is_number();
    case 'v':
      return a.is_object();
  }
  return false;
}

std::string Bearer(const std::string& header) {
  const std::string prefix = "Bearer ";
  if (header.compare(0, prefix.size(), prefix) != 0) return {};
  return header.substr(prefix.size());
}

std::string Text(const nlohmann::json& a) { return a.is_string() ? a.get<std::string>() : std::string(); }

}  // namespace

Reply Dispatcher::Handle(const std::string& method, const std::string& authorization, const std::string& body) {
  nlohmann::json req = nlohmann::json::parse(body, nullptr, false);
  if (req.is_discarded() || !req.is_object())
    return ErrorReply(400, "JSON_INVALIDO", "A requisição não é um JSON válido.");
  auto it = req.find("args");
  nlohmann::json args = it == req.end() ? nlohmann::json::array() : *it;
  if (!args.is_array()) return ErrorReply(400, "ARGUMENTOS_INVALIDOS", "Os argumentos devem ser uma lista.");

  try {
    auto lease = pool_.Acquire();
    try {
      if (method == "Login") {
        if (args.size() != 2 || !args[0].is_string() || !args[1].is_string())
          return ErrorReply(400, "ARGUMENTOS_INVALIDOS", "Login espera operador e senha.");
        auto s = auth::Login(*lease, args[0].get<std::string>(), args[1].get<std::string>(),
                             config_.tokenLifetimeSeconds);
        if (!s) return ErrorReply(401, "LOGIN_INVALIDO", "Operador ou senha inválidos.");
        return {200, {{"result", {{"token", s->token}, {"operador", s->operador}, {"expira", s->expiresAt}}}}};
      }
      if (!Signatures().count(method) && method != "Logout")
        return ErrorReply(404, "METODO_DESCONHECIDO", "Método desconhecido no servidor de aplicação.");
      std::string token = Bearer(authorization);
      auto operador = token.empty() ? std::nullopt : auth::Authenticate(*lease, token);
      if (!operador) return ErrorReply(401, "NAO_AUTENTICADO", "Sessão inexistente ou expirada. Entre novamente.");
      if (method == "Logout") {
        auth::Logout(*lease, token);
        return {200, {{"result", true}}};
      }
      return Call(*lease, *operador, method, args);
    } catch (...) {
      lease.Discard();
      throw;
    }
  } catch (const AccessDenied& e) {
    return ErrorReply(403, e.code(), e.what());
  } catch (const ServiceError& e) {
    return ErrorReply(400, e.code(), e.what());
  } catch (const PacketError& e) {
    return ErrorReply(400, "ARGUMENTOS_INVALIDOS", e.what());
  } catch (const std::exception& e) {
    spdlog::error("{}: {}", method, e.what());
    return ErrorReply(500, "ERRO_INTERNO", "Erro interno do servidor de aplicação.");
  }
}

Reply Dispatcher::Call(db::Database& db, const std::string& operador, const std::string& m, nlohmann::json& a) {
  const std::string& sig = Signatures().at(m);
  if (a.size() != sig.size())
    return ErrorReply(400, "ARGUMENTOS_INVALIDOS",
                      m + " espera " + std::to_string(sig.size()) + " argumento(s); vieram " + std::to_string(a.size()) + ".");
  for (std::size_t i = 0; i < sig.size(); ++i)
    if (!KindMatches(sig[i], a[i]))
      return ErrorReply(400, "ARGUMENTOS_INVALIDOS", m + ": argumento " + std::to_string(i + 1) + " de tipo inválido.");

  // By-reference texts live here during the call and go back in "byref".
  std::map<std::size_t, std::string> ref;
  for (std::size_t i = 0; i < sig.size(); ++i)
    if (sig[i] == 'S') ref[i] = Text(a[i]);
  auto s = [&](std::size_t i) { return Text(a[i]); };
  auto n = [&](std::size_t i) { return a[i].get<double>(); };

  RetornoCNAB svc(db, operador, config_.limits);
  nlohmann::json result;
  if (m == "GetCNABPag")
    result = svc.GetCNABPag(s(0), ref[1], n(2), n(3), ref[4], ref[5], s(6), s(7), n(8), n(9), ref[10], n(11), n(12),
                            s(13));
  else if (m == "GetBoletoPag")
    result = svc.GetBoletoPag(s(0), s(1));
  else if (m == "GetErroCNABPag")
    result = svc.GetErroCNABPag(s(0), s(1));
  else if (m == "GetEmprBanc")
    result = svc.GetEmprBanc(s(0), s(1));
  else if (m == "GetParametros")
    result = svc.GetParametros();
  else if (m == "ValidaArqCNAB")
    result = svc.ValidaArqCNAB(s(0), s(1), a[2], a[3], a[4]);
  else if (m == "ImportaCNAB")
    result = svc.ImportaCNAB(a[0], a[1], a[2], a[3]);
  else if (m == "VerificaEstorno")
    result = svc.VerificaEstorno(a[0]);
  else if (m == "GeraEstorno")
    result = svc.GeraEstorno(a[0], ref[1], s(2), n(3), s(4), s(5));
  else if (m == "GetChaveBolCaixa")
    result = svc.GetChaveBolCaixa(ref[0], ref[1], n(2));
  else if (m == "GetBolBanrisul")
    result = svc.GetBolBanrisul(ref[0]);

  Reply reply{200, {{"result", std::move(result)}}};
  if (!ref.empty()) {
    nlohmann::json byref = nlohmann::json::object();
    for (const auto& [i, v] : ref) byref[std::to_string(i)] = v;
    reply.body["byref"] = std::move(byref);
  }
  return reply;
}

}  // namespace srv::http
