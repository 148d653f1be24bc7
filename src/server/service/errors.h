#pragma once
// Failures the methods report to the operator: a machine code and a Portuguese text with
// no SQL and no internals.
#include <stdexcept>
#include <string>

namespace srv {

class ServiceError : public std::runtime_error {
 public:
  ServiceError(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

// The operator may not use the company (or the payables of it) named in the call.
class AccessDenied : public ServiceError {
 public:
  AccessDenied() : ServiceError("ACESSO_NEGADO", "Empresa não relacionada ao operador logado.") {}
};

// A malformed argument (packet, list, text too long).
class BadArgument : public ServiceError {
 public:
  explicit BadArgument(const std::string& message) : ServiceError("ARGUMENTO_INVALIDO", message) {}
};

}  // namespace srv
