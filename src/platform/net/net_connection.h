#pragma once
// TNetConnection: the client of the application server. A method is called by name with
// positional arguments over HTTP + JSON; by-reference arguments come back in place.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// The server cannot be reached, does not answer in time, or (with ThrowException) refused
// the call.
class ENetError : public std::runtime_error {
 public:
  ENetError(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

class TNetConnection {
 public:
  TNetConnection();
  ~TNetConnection();
  TNetConnection(const TNetConnection&) = delete;
  TNetConnection& operator=(const TNetConnection&) = delete;

  std::string ServerName = "PAG00200.rdmRetornoCNAB";
  std::string Host = "127.0.0.1";
  int Port = 8200;
  bool Secure = false;       // HTTPS, the server's certificate checked
  std::string CaFile;        // with Secure: the authority that signed it; empty: the system's
  bool ThrowException = false;
  int ConnectTimeoutSeconds = 5;
  int ReadTimeoutSeconds = 120;
  // Validation, import and reversal of a large file: an import of 300,000 payments takes
  // minutes, and the operator must see how it ended, not that the client gave up.
  int LongReadTimeoutSeconds = 3600;
  // An import is asked again after a time-out or a broken answer: the server answers a
  // repeated import with the first one's return (and waits for it while it still runs).
  int ImportAttempts = 5;
  // Runs before every Open: the browser sets Host and Port from WebURL and WebPort here.
  std::function<void(TNetConnection&)> BeforeConnect;

  bool Connected() const { return connected_; }
  void Open();
  void Close();
  bool Active() const { return connected_; }

  // Opens a session on the server; throws ENetError when the operator is refused.
  void Login(const std::string& operador, const std::string& senha);
  const std::string& Operador() const { return operador_; }
  // Calls under a session opened elsewhere (the host's login). Closing this connection
  // then leaves that session open: it is not this connection's to end.
  void AdoptSession(const std::string& token, const std::string& operador);
  const std::string& SessionToken() const { return token_; }

  // The method's result. By-reference arguments are replaced by what the server sent back.
  // A call refused by the server (no session, no access, bad arguments) throws ENetError
  // with ThrowException, and otherwise answers a wrapped failure for CheckResultServ.
  nlohmann::json Call(const std::string& method, std::vector<nlohmann::json>& args);

 private:
  nlohmann::json Post(const std::string& method, const nlohmann::json& body, int& status);
  nlohmann::json PostRepeating(const std::string& method, const nlohmann::json& body, int& status);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool connected_ = false;
  std::string token_, operador_;
  bool ownsSession_ = true;
};

}  // namespace plat
