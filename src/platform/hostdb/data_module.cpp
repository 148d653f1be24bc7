/*
 * Opens the host's database through SOCI, the connection string's prefix choosing the backend, and
 * holds one installed module in a function-local static. Standard exceptions raised while opening
 * leave the constructor as EDataModule, so a TDataModule that exists has an open session.
 * dtmDBGeral lends a plain pointer to the installed module, while SetDtmDBGeral moves ownership in
 * and hands the replaced module to its caller.
 */
#include "platform/hostdb/data_module.h"

#include <soci/soci.h>

namespace plat {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::unique_ptr<TDataModule>& Current() {
  static std::unique_ptr<TDataModule> module;
  return module;
}

}  // namespace

TDataModule::TDataModule(std::string connection)
    : connection_(std::move(connection)), session_(std::make_unique<soci::session>()) {
  try {
    if (StartsWith(connection_, "sqlite:") || StartsWith(connection_, "sqlite3:")) {
      std::string path = connection_.substr(connection_.find(':') + 1);
      if (StartsWith(path, "//")) path = path.substr(2);
      if (path.empty()) throw EDataModule("Banco de dados SQLite sem arquivo.");
      // Quoted so blanks stay in the path; the backend has no escape for a quote.
      if (path.find('"') != std::string::npos) throw EDataModule("Nome de arquivo do banco de dados com aspas.");
      // The server writes the same file meanwhile: the timeout waits for its lock
      // instead of failing.
      session_->open("sqlite3", "db=\"" + path + "\" timeout=30");
    } else if (StartsWith(connection_, "postgresql://") || StartsWith(connection_, "postgres://")) {
      session_->open("postgresql", connection_);
    } else if (StartsWith(connection_, "postgresql:")) {
      // The 11 characters of "postgresql:" are cut off here; the URI forms matched above keep
      // their prefix.
      session_->open("postgresql", connection_.substr(11));
    } else {
      throw EDataModule("Tipo de banco de dados desconhecido (use sqlite:ARQUIVO ou postgresql://...).");
    }
  } catch (const EDataModule&) {
    // EDataModule is a std::exception as well, so without this clause the next one would wrap its
    // text a second time.
    throw;
  } catch (const std::exception& e) {
    throw EDataModule(std::string("Não foi possível abrir o banco de dados: ") + e.what());
  }
}

TDataModule::~TDataModule() = default;

TDataModule* dtmDBGeral() { return Current().get(); }

std::unique_ptr<TDataModule> SetDtmDBGeral(std::unique_ptr<TDataModule> module) {
  // After the swap the parameter holds the replaced module, so nothing is closed until the caller
  // drops the result.
  std::swap(Current(), module);
  return module;
}

}  // namespace plat
