#pragma once
// The host's part of a command-line run: an application server (the embedded one, or one
// given by host:port), the operator logged in, the logged-in environment and dtmDBGeral.
#include <memory>
#include <string>

namespace srv {
class EmbeddedServer;
}
namespace plat {
class HostSession;
}

namespace cli {

struct HostOptions {
  std::string server;  // [https://]host:port of an application server; empty: the embedded one
  std::string caFile;  // with https: the authority of the server's certificate; empty: the system's
  std::string db;      // the embedded server's database, or dtmDBGeral's with --server
  std::string operador = "DEMO", filial = "0001";
};

class CliHost {
 public:
  CliHost();
  ~CliHost();
  // 0 when logged in; otherwise the exit code (usage 2, refused 5), the reason on stderr.
  // The password comes from CNAB_DEMO_PASSWORD (embedded) or CNAB_SENHA (--server); a new
  // demo data set without one gets a generated password, printed once.
  int Open(const HostOptions& options);

 private:
  std::unique_ptr<srv::EmbeddedServer> embedded_;
  std::unique_ptr<plat::HostSession> session_;
};

// "sqlite:FILE" for a bare file name; connection strings of a known kind pass as they
// are; another kind throws std::invalid_argument.
std::string DatabaseUrl(const std::string& db);
// "host:port", "http://host:port" or "https://host:port" split; false when it is none.
bool ParseHostPort(const std::string& text, std::string& host, int& port, bool& secure);

}  // namespace cli
