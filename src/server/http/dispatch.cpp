/*
 * Turns a method name, a bearer token and a JSON body into one Reply. Admit settles the method and
 * the caller and fills in the Call; Handle decodes the body and passes it to Run, which answers
 * Login and Logout itself and gives the rest to Invoke with a leased database. Invoke holds the
 * arguments against a table of signatures before it calls the service. What is thrown on the way
 * becomes an error Reply in Guarded. The throttle and the session store belong to the Dispatcher
 * and are shared by its calls.
 */
#include "server/http/dispatch.h"

#include <map>

#include <spdlog/spdlog.h>

#include "server/auth/auth.h"
#include "server/http/request_json.h"
#include "server/service/errors.h"
#include "server/service/packet.h"
#include "server/service/packet_answer.h"

namespace srv::http {

Reply ErrorReply(int status, const std::string& code, const std::string& message) {
  return {status, {{"error", {{"code", code}, {"message", message}}}}};
}

namespace {

// Login is the one method whose body is read without a session, so it gets the smallest limit.
constexpr std::size_t kLoginBodyLimit = 16 * 1024;
constexpr std::size_t kPlainBodyLimit = 1024 * 1024;

// Argument kinds: s text, S text by reference, n date or amount, v data packet.
const std::map<std::string, std::string>& Signatures() {
  // One letter per position, so the length of a signature is also the largest argument count.
  // "SSn" is two by-reference texts and a number. A new entry needs its branch in Invoke, and the
  // positions in HollowArg and StreamedArg must fall on a 'v'.
  static const std::map<std::string, std::string> sig = {
      {"GetCNABPag", "sSnnSSssnnSnns"}, {"GetBoletoPag", "ss"},      {"GetErroCNABPag", "ss"},
      {"GetEmprBanc", "ss"},            {"GetParametros", ""},       {"ValidaArqCNAB", "ssvvvv"},
      {"ImportaCNAB", "vvvv"},          {"VerificaEstorno", "v"},    {"GeraEstorno", "vSsnss"},
      {"GetChaveBolCaixa", "SSn"},      {"GetBolBanrisul", "S"},
      {"GetBoletoSemRetorno", "snsn"},
      {"GetRelatorioCNAB", "ss"},
  };
  return sig;
}

// The occurrences sent back with the working set are not read: they are not even decoded.
std::optional<std::size_t> HollowArg(const std::string& method) {
  // Position 1 counts from zero. The emptied argument is still an object, so it passes the 'v'
  // check in Invoke.
  return method == "ImportaCNAB" ? std::optional<std::size_t>(1) : std::nullopt;
}

// The working set, the one argument that can be large: its rows are not built as a tree.
std::optional<std::size_t> StreamedArg(const std::string& method) {
  if (method == "ValidaArqCNAB") return 2;
  if (method == "ImportaCNAB") return 0;
  return std::nullopt;
}

// Trailing arguments a client of an earlier version does not send.
std::size_t OptionalArgs(const std::string& method) { return method == "ValidaArqCNAB" ? 1 : 0; }

// Null passes as a text, and Text then reads it as empty; a number or a packet may not be null.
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

// The prefix is matched with its exact case and single space. A missing header, another scheme and
// a bare "Bearer " all give an empty string, which Admit takes as no token.
std::string Bearer(const std::string& header) {
  const std::string prefix = "Bearer ";
  if (header.compare(0, prefix.size(), prefix) != 0) return {};
  return header.substr(prefix.size());
}

std::string Text(const nlohmann::json& a) { return a.is_string() ? a.get<std::string>() : std::string(); }

Reply Unauthenticated() {
  return ErrorReply(401, "NAO_AUTENTICADO", "Sessão inexistente ou expirada. Entre novamente.");
}

Reply MustWait(long long seconds) {
  return ErrorReply(429, "LOGIN_AGUARDE",
                    "Muitas tentativas de entrada sem sucesso. Tente de novo em " + std::to_string(seconds) +
                        " segundo(s).");
}

// A name typed by whoever called, made safe for one log line.
std::string LogText(const std::string& s) {
  std::string out;
  // The unsigned type matters: with a signed char the bytes from 0x80 up would be negative, fall
  // below 0x20 and turn into '?'. A line break does become '?', so "a\nb" is logged as "a?b".
  for (unsigned char c : s.substr(0, 40)) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  return out;
}

// Runs f, turning what it throws into the answer the client sees.
template <class F>
Reply Guarded(const std::string& method, F&& f) {
  // Handlers are tried from the top, so the general one stays last. Its detail goes to the log
  // alone, while the client gets a fixed text.
  try {
    return f();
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

}  // namespace

std::optional<Reply> Dispatcher::Admit(Call& call, const std::string& authorization) {
  if (call.method == "Login") {
    // The operator's name is still in the unread body, so only the address is checked here; Login
    // checks again with the name.
    if (long long wait = throttle_.WaitSeconds("", call.peer)) return MustWait(wait);
    return std::nullopt;
  }
  // Logout takes no signature because Run answers it without Invoke, hence the separate test.
  if (!Signatures().count(call.method) && call.method != "Logout")
    return ErrorReply(404, "METODO_DESCONHECIDO", "Método desconhecido no servidor de aplicação.");
  const std::string token = Bearer(authorization);
  if (token.empty()) return Unauthenticated();
  std::optional<std::string> operador;
  // The lookup's outcome comes back in two ways: an exception as a status other than 200, and the
  // operator through the captured variable. A 200 with no operator therefore means that no session
  // matched.
  Reply r = Guarded(call.method, [&] {
    operador = sessions_.Authenticate(token);
    return Reply{};
  });
  if (r.status != 200) return r;
  if (!operador) return Unauthenticated();
  call.token = token;
  call.operador = *operador;
  return std::nullopt;
}

std::size_t Dispatcher::BodyLimit(const std::string& method, std::size_t packetLimit) const {
  if (method == "Login") return kLoginBodyLimit;
  auto it = Signatures().find(method);
  // One 'v' anywhere in the signature is enough: ImportaCNAB gets packetLimit, while GetBoletoPag
  // ("ss") gets 1 MiB or packetLimit, whichever is smaller.
  if (it != Signatures().end() && it->second.find('v') != std::string::npos) return packetLimit;
  return std::min(kPlainBodyLimit, packetLimit);
}

Reply Dispatcher::Handle(const std::string& method, const std::string& authorization, std::string_view body,
                         const std::string& peer) {
  Call call{method, peer, {}, {}};
  if (auto refused = Admit(call, authorization)) return *refused;
  return Handle(call, body);
}

Reply Dispatcher::Handle(const Call& call, std::string_view body) {
  // An empty operator means Admit did not let this call through, so the body is not even decoded.
  if (call.method != "Login" && call.operador.empty()) return Unauthenticated();
  return Run(call, Decode(call.method, body));
}

Reply Dispatcher::Handle(const Call& call, std::string&& body) {
  if (call.method != "Login" && call.operador.empty()) return Unauthenticated();
  DecodedRequest req = Decode(call.method, body);
  // Swapping with a temporary releases the buffer, where clear() could keep its capacity. Decoding
  // must be finished by now, since it reads this same text.
  std::string().swap(body);  // the text's memory goes before the call's work begins
  return Run(call, std::move(req));
}

DecodedRequest Dispatcher::Decode(const std::string& method, std::string_view body) const {
  std::optional<StreamedPacket> packet;
  if (auto arg = StreamedArg(method)) packet = StreamedPacket{*arg, config_.limits.maxRowsIn};
  return DecodeRequest(body, HollowArg(method), kMaxJsonDepth, packet);
}

Reply Dispatcher::Run(const Call& call, DecodedRequest&& req) {
  if (req.status == DecodedRequest::Status::NotJson)
    return ErrorReply(400, "JSON_INVALIDO", "A requisição não é um JSON válido.");
  if (req.status == DecodedRequest::Status::ArgsNotList)
    return ErrorReply(400, "ARGUMENTOS_INVALIDOS", "Os argumentos devem ser uma lista.");
  Args& args = req.args;
  return Guarded(call.method, [&] {
    if (call.method == "Login") return Login(call, args);
    if (call.method == "Logout") {
      sessions_.Logout(call.token);
      return Reply{200, {{"result", true}}};
    }
    // Only these methods take a lease here. Invoke moves the rows and packet arguments out, so a
    // packet call's lambda is good for a single run.
    return db::WithLease(pool_, [&](db::Database& db) -> Reply {
      return Invoke(db, call.operador, call.method, args, std::move(req.rows));
    });
  });
}

Reply Dispatcher::Login(const Call& call, const Args& args) {
  // Stricter than KindMatches: null is refused here.
  if (args.size() != 2 || !args[0].is_string() || !args[1].is_string())
    return ErrorReply(400, "ARGUMENTOS_INVALIDOS", "Login espera operador e senha.");
  const std::string operador = args[0].get<std::string>();
  if (long long wait = throttle_.WaitSeconds(operador, call.peer)) return MustWait(wait);
  auto s = sessions_.Login(operador, args[1].get<std::string>(), config_.tokenLifetimeSeconds);
  // An empty result counts as a failed attempt. An exception skips both Failed and Succeeded and
  // is answered by Guarded.
  if (!s) {
    const int failures = throttle_.Failed(operador, call.peer);
    spdlog::warn("Entrada recusada: operador \"{}\", endereço {}, {} falha(s) seguida(s)", LogText(operador),
                 call.peer.empty() ? "-" : call.peer, failures);
    return ErrorReply(401, "LOGIN_INVALIDO", "Operador ou senha inválidos.");
  }
  throttle_.Succeeded(operador, call.peer);
  return Reply{200, {{"result", {{"token", s->token}, {"operador", s->operador}, {"expira", s->expiresAt}}}}};
}

Reply Dispatcher::Invoke(db::Database& db, const std::string& operador, const std::string& m, Args& a,
                         std::unique_ptr<StreamedRows> rows) {
  const std::string& sig = Signatures().at(m);
  // ValidaArqCNAB has six letters and one optional argument: five or six pass, four (4 + 1 < 6)
  // and seven do not.
  if (a.size() > sig.size() || a.size() + OptionalArgs(m) < sig.size())
    return ErrorReply(400, "ARGUMENTOS_INVALIDOS",
                      m + " espera " + std::to_string(sig.size()) + " argumento(s); vieram " + std::to_string(a.size()) + ".");
  // Runs over the arguments received, as an optional one may be absent; the check above keeps i
  // within sig. The message counts positions from 1.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!KindMatches(sig[i], a[i]))
      return ErrorReply(400, "ARGUMENTOS_INVALIDOS", m + ": argumento " + std::to_string(i + 1) + " de tipo inválido.");

  // By-reference texts live here during the call and go back in "byref".
  std::map<std::size_t, std::string> ref;
  // Map entries keep their addresses, so several can be passed by reference in one call. The
  // branches below must use ref only at 'S' positions: any other index would add an empty entry,
  // and that would be sent back too.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (sig[i] == 'S') ref[i] = Text(a[i]);
  auto s = [&](std::size_t i) { return Text(a[i]); };
  auto n = [&](std::size_t i) { return a[i].get<double>(); };

  // The operator comes from the session, never from the arguments.
  RetornoCNAB svc(db, operador, config_.limits);
  nlohmann::json result;
  std::vector<Packet> packets;
  // A method answering a PacketAnswer leaves its packets for the server to write out.
  auto take = [&](PacketAnswer&& answer) {
    result = std::move(answer.body);
    packets = std::move(answer.packets);
  };
  // Positions in each branch follow the method's signature. For the streamed argument, PacketArg
  // joins what is left of its tree with the rows read apart. A sixth argument missing from
  // ValidaArqCNAB is passed as null.
  if (m == "GetCNABPag")
    take(svc.GetCNABPagAnswer(s(0), ref[1], n(2), n(3), ref[4], ref[5], s(6), s(7), n(8), n(9), ref[10], n(11), n(12),
                              s(13)));
  else if (m == "GetBoletoPag")
    result = svc.GetBoletoPag(s(0), s(1));
  else if (m == "GetErroCNABPag")
    result = svc.GetErroCNABPag(s(0), s(1));
  else if (m == "GetEmprBanc")
    result = svc.GetEmprBanc(s(0), s(1));
  else if (m == "GetParametros")
    result = svc.GetParametros();
  else if (m == "ValidaArqCNAB")
    take(svc.ValidaArqCNABAnswer(s(0), s(1), PacketArg(std::move(a[2]), std::move(rows)), a[3], a[4],
                                 a.size() > 5 ? a[5] : nlohmann::json()));
  else if (m == "ImportaCNAB")
    result = svc.ImportaCNAB(PacketArg(std::move(a[0]), std::move(rows)), a[1], a[2], a[3]);
  else if (m == "VerificaEstorno")
    result = svc.VerificaEstorno(a[0]);
  else if (m == "GeraEstorno")
    result = svc.GeraEstorno(a[0], ref[1], s(2), n(3), s(4), s(5));
  else if (m == "GetChaveBolCaixa")
    result = svc.GetChaveBolCaixa(ref[0], ref[1], n(2));
  else if (m == "GetBolBanrisul")
    result = svc.GetBolBanrisul(ref[0]);
  else if (m == "GetBoletoSemRetorno")
    result = svc.GetBoletoSemRetorno(s(0), n(1), s(2), n(3));
  else if (m == "GetRelatorioCNAB")
    result = svc.GetRelatorioCNAB(s(0), s(1));

  Reply reply{200, {{"result", std::move(result)}}, std::move(packets)};
  if (!ref.empty()) {
    nlohmann::json byref = nlohmann::json::object();
    // Read after the call, so these are the texts as the service left them. Keys are positions
    // from zero: GetCNABPag sends back "1", "4", "5" and "10".
    for (const auto& [i, v] : ref) byref[std::to_string(i)] = v;
    reply.body["byref"] = std::move(byref);
  }
  return reply;
}

}  // namespace srv::http
