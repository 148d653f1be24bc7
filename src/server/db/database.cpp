#include "server/db/database.h"

#include <filesystem>
#include <stdexcept>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace srv::db {

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The file holds password hashes and financial data: a new one is readable by its owner
// alone. SQLite gives its -wal and -shm files the same permissions.
void CreatePrivateFile(const std::string& path) {
  if (path == ":memory:" || StartsWith(path, "file:") || std::filesystem::exists(path)) return;
#if defined(_WIN32)
  (void)path;  // a new file there inherits the folder's access list
#else
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
#endif
}
}  // namespace

ConnectionSpec ParseConnection(const std::string& text) {
  if (StartsWith(text, "sqlite:") || StartsWith(text, "sqlite3:")) {
    std::string path = text.substr(text.find(':') + 1);
    if (StartsWith(path, "//")) path = path.substr(2);
    if (path.empty()) throw std::invalid_argument("banco de dados SQLite sem arquivo");
    return {Dialect::SQLite, path};
  }
  if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) return {Dialect::PostgreSQL, text};
  if (StartsWith(text, "postgresql:")) return {Dialect::PostgreSQL, text.substr(11)};
  // Only the kind is named: the rest may hold a password.
  const auto colon = text.find(':');
  const std::string kind = colon == std::string::npos ? std::string() : text.substr(0, colon);
  throw std::invalid_argument((kind.empty() ? std::string("Banco de dados sem tipo") :
                                              "Tipo de banco de dados desconhecido: \"" + kind + "\"") +
                              " (use sqlite:ARQUIVO ou postgresql://...).");
}

std::string ConnectionFromOption(const std::string& text) {
  const auto colon = text.find(':');
  const bool scheme = colon != std::string::npos && colon >= 2 &&
                      text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-") == colon;
  if (!scheme) return text.empty() ? text : "sqlite:" + text;
  ParseConnection(text);  // a known kind, or the error below
  return text;
}

Database::Database(const std::string& connection) : connection_(connection), spec_(ParseConnection(connection)) {
  if (spec_.dialect == Dialect::SQLite) {
    // The name goes quoted as the db= parameter so that blanks in a path stay in it; the
    // backend has no escape for a quote.
    if (spec_.backendArg.find('"') != std::string::npos)
      throw std::invalid_argument("nome de arquivo do banco de dados com aspas");
    CreatePrivateFile(spec_.backendArg);
    try {
      session_.open("sqlite3", "db=\"" + spec_.backendArg + "\" timeout=30");
    } catch (const soci::soci_error&) {
      // The driver's text ("unable to open database file") tells a user neither why nor what to do.
      throw std::runtime_error("Não foi possível abrir o banco de dados " + spec_.backendArg +
                               ": verifique se a pasta existe e se você pode gravar nela.");
    }
    session_ << "PRAGMA journal_mode=WAL";
    session_ << "PRAGMA synchronous=NORMAL";
    session_ << "PRAGMA busy_timeout=30000";
    session_ << "PRAGMA foreign_keys=ON";
    // A ledger of a million payables does not fit the default 2 MB page cache.
    session_ << "PRAGMA cache_size=-65536";
    session_ << "PRAGMA mmap_size=268435456";
    session_ << "PRAGMA temp_store=MEMORY";
  } else {
    try {
      session_.open("postgresql", spec_.backendArg);
    } catch (const soci::soci_error&) {
      // Not the connection string: it may hold a password.
      throw std::runtime_error(
          "Não foi possível conectar ao banco de dados PostgreSQL: verifique o servidor, a porta, o usuário e a senha "
          "da conexão.");
    }
    session_ << "SET client_min_messages TO WARNING";
  }
}

WriteTransaction::WriteTransaction(Database& db) : db_(db) {
  if (db_.dialect() == Dialect::SQLite)
    db_.session() << "BEGIN IMMEDIATE";
  else
    db_.session() << "BEGIN";
}

WriteTransaction::~WriteTransaction() {
  if (!open_) return;
  try {
    db_.session() << "ROLLBACK";
  } catch (...) {
    // The connection is gone; the server rolls back on its own.
  }
}

void WriteTransaction::Rollback() {
  if (!open_) return;
  open_ = false;
  db_.session() << "ROLLBACK";
}

void WriteTransaction::Commit() {
  db_.session() << "COMMIT";
  open_ = false;
}

}  // namespace srv::db
