#pragma once
// Where sessions live. On SQLite a file of their own beside the database, so that a login
// never waits for the write lock an import holds on the database for minutes; on PostgreSQL
// the database itself, where an import locks rows and not the whole database.
#include <memory>
#include <semaphore>
#include <optional>
#include <string>

#include "server/auth/auth.h"
#include "server/db/pool.h"

namespace srv::auth {

// The connection of the sessions of a database: "sqlite:FILE-sessoes" beside an SQLite file,
// the same connection otherwise.
std::string SessionConnection(const std::string& mainConnection);

class SessionStore {
 public:
  // Creates the sessions file (readable by its owner alone) when the store is one.
  explicit SessionStore(db::Pool& main, std::size_t maxConnections = 8);
  SessionStore(const SessionStore&) = delete;
  SessionStore& operator=(const SessionStore&) = delete;

  std::optional<Session> Login(const std::string& operador, const std::string& password, long long lifetimeSeconds);
  std::optional<std::string> Authenticate(const std::string& token);
  void Logout(const std::string& token);

 private:
  template <class F>
  auto With(F&& f);
  db::Pool& main_;
  std::unique_ptr<db::Pool> own_;  // null: the sessions are in the main database
  // A password check takes 64 MB and a core for a while: a crowd logging in at once waits
  // here, holding no connection, instead of taking the memory all together.
  std::counting_semaphore<1024> hashing_;
};

}  // namespace srv::auth
