#pragma once
// The late-bound call of the client, independent of HTTP: a method name, positional
// arguments in JSON, the bearer token. Answers {"result": ..., "byref": {...}} or an error
// {"error": {"code", "message"}} with an HTTP status.
//
// A call goes in two steps so that nothing of a body is read before its caller is known:
// Admit looks at the method and the token alone, Handle then decodes the body.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/auth/login_throttle.h"
#include "server/auth/session_store.h"
#include "server/db/pool.h"
#include "server/http/request_json.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"

namespace srv::http {

inline constexpr const char* kServerName = "PAG00200.rdmRetornoCNAB";

struct Reply {
  int status = 200;
  nlohmann::json body;
  std::vector<Packet> packets = {};  // the packets of body's slots (PacketAnswer)
};

struct DispatchConfig {
  long long tokenLifetimeSeconds = 8 * 3600;
  Limits limits;
  auth::ThrottleConfig logins;
};

Reply ErrorReply(int status, const std::string& code, const std::string& message);

struct Call {
  std::string method;
  std::string peer;  // the client's address, for the login limits
  std::string token, operador;  // after Admit, for every method but Login
};

class Dispatcher {
 public:
  Dispatcher(db::Pool& pool, DispatchConfig config)
      : pool_(pool), config_(config), throttle_(config.logins), sessions_(pool) {}
  // method: "Login", "Logout" or one of the eleven; authorization: the header's value. A
  // refusal when the call cannot go on (unknown method, no live session, a login from an
  // address that must wait); nothing otherwise, with the caller's operator filled in.
  std::optional<Reply> Admit(Call& call, const std::string& authorization);
  // The largest body the method takes: only the methods that carry data packets take
  // big ones.
  std::size_t BodyLimit(const std::string& method, std::size_t packetLimit) const;
  // An admitted call with its body; a body given whole is freed once decoded.
  Reply Handle(const Call& call, std::string_view body);
  Reply Handle(const Call& call, std::string&& body);
  // Both steps at once, for callers that hold the whole request.
  Reply Handle(const std::string& method, const std::string& authorization, std::string_view body,
               const std::string& peer = "");

 private:
  using Args = std::vector<nlohmann::json>;
  Reply Run(const Call& call, DecodedRequest&& req);
  Reply Login(const Call& call, const Args& args);
  DecodedRequest Decode(const std::string& method, std::string_view body) const;
  Reply Invoke(db::Database& db, const std::string& operador, const std::string& method, Args& args,
               std::unique_ptr<StreamedRows> rows);
  db::Pool& pool_;
  DispatchConfig config_;
  auth::LoginThrottle throttle_;
  auth::SessionStore sessions_;
};

}  // namespace srv::http
