#pragma once
// dtmDBGeral: the host's own connection to the database. The screens read it directly only
// for look-ups (TADOIBQuery); everything else goes through the application server.
#include <memory>
#include <stdexcept>
#include <string>

namespace soci {
class session;
}

namespace plat {

class EDataModule : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TDataModule {
 public:
  // "sqlite:PATH", "postgresql://..." (a libpq URI) or "postgresql:<conninfo>"; throws
  // EDataModule for another kind or a database that does not open.
  explicit TDataModule(std::string connection);
  ~TDataModule();
  TDataModule(const TDataModule&) = delete;
  TDataModule& operator=(const TDataModule&) = delete;

  soci::session& Session() { return *session_; }
  const std::string& ConnectionString() const { return connection_; }

 private:
  std::string connection_;
  std::unique_ptr<soci::session> session_;
};

// The connection the host opened after login; nullptr before (and after logout).
TDataModule* dtmDBGeral();
// Installs the host's connection (nullptr closes it); answers the one it replaces.
std::unique_ptr<TDataModule> SetDtmDBGeral(std::unique_ptr<TDataModule> module);

}  // namespace plat
