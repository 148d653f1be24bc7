#pragma once
// One connection to the server's database: "sqlite:PATH" (the default kind), or
// PostgreSQL as "postgresql://..." (a libpq URI) or "postgresql:<conninfo>".
#include <memory>
#include <string>

#include <soci/soci.h>

namespace srv::db {

enum class Dialect { SQLite, PostgreSQL };

struct ConnectionSpec {
  Dialect dialect = Dialect::SQLite;
  std::string backendArg;  // file name for SQLite, conninfo/URI for PostgreSQL
};

// Throws std::invalid_argument on an unknown kind.
ConnectionSpec ParseConnection(const std::string& text);

// A --db option as a connection string: a bare file name is an SQLite file, a known kind
// passes as it is; another kind ("mysql:x") throws std::invalid_argument naming it rather
// than becoming a file of that name. A drive letter ("C:\\x.db") is a file name.
std::string ConnectionFromOption(const std::string& text);

class Database {
 public:
  explicit Database(const std::string& connection);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  soci::session& session() { return session_; }
  Dialect dialect() const { return spec_.dialect; }
  const std::string& connection() const { return connection_; }

 private:
  std::string connection_;
  ConnectionSpec spec_;
  soci::session session_;
};

// A write transaction. On SQLite it takes the write lock at once (BEGIN IMMEDIATE) so two
// writers queue on the busy timeout instead of failing half-way; rolled back unless
// committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(Database& db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();
  // Before the end of the scope, so the connection reads outside the failed transaction.
  void Rollback();

 private:
  Database& db_;
  bool open_ = true;
};

}  // namespace srv::db
