#pragma once
// The late-bound call of the client, independent of HTTP: a method name, positional
// arguments in JSON, the bearer token. Answers {"result": ..., "byref": {...}} or an error
// {"error": {"code", "message"}} with an HTTP status.
#include <string>

#include <nlohmann/json.hpp>

#include "server/db/pool.h"
#include "server/service/retorno_cnab.h"

namespace srv::http {

inline constexpr const char* kServerName = "PAG00200.rdmRetornoCNAB";

struct Reply {
  int status = 200;
  nlohmann::json body;
};

struct DispatchConfig {
  long long tokenLifetimeSeconds = 8 * 3600;
  Limits limits;
};

Reply ErrorReply(int status, const std::string& code, const std::string& message);

class Dispatcher {
 public:
  Dispatcher(db::Pool& pool, DispatchConfig config) : pool_(pool), config_(config) {}
  // method: "Login", "Logout" or one of the eleven; authorization: the header's value.
  Reply Handle(const std::string& method, const std::string& authorization, const std::string& body);

 private:
  Reply Call(db::Database& db, const std::string& operador, const std::string& method, nlohmann::json& args);
  db::Pool& pool_;
  DispatchConfig config_;
};

}  // namespace srv::http
