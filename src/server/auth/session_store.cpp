/*
 * Runs login, authentication and logout over pooled connections, and decides where sessions live.
 * For a SQLite database in a plain file, own_ is a second pool on a neighbouring file whose SESSAO
 * table is created here; otherwise own_ stays null and sessions go to the main database, where the
 * table must already exist.
 */
#include "server/auth/session_store.h"

#include <algorithm>
#include <thread>

#include "server/db/sql.h"

namespace srv::auth {

namespace {
bool SeparateFile(const std::string& mainConnection) {
  const auto spec = db::ParseConnection(mainConnection);
  return spec.dialect == db::Dialect::SQLite && spec.backendArg != ":memory:" && spec.backendArg.rfind("file:", 0) != 0;
}
}  // namespace

std::string SessionConnection(const std::string& mainConnection) {
  if (!SeparateFile(mainConnection)) return mainConnection;
  // A backendArg of "base.db" gives "sqlite:base.db-sessoes".
  return "sqlite:" + db::ParseConnection(mainConnection).backendArg + "-sessoes";
}

// hardware_concurrency may return 0 when unknown; the clamp still leaves two slots for password
// checks.
SessionStore::SessionStore(db::Pool& main, std::size_t maxConnections)
    : main_(main), hashing_(std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 2, 1024)) {
  if (!SeparateFile(main.connection())) return;
  own_ = std::make_unique<db::Pool>(SessionConnection(main.connection()), maxConnections);
  auto lease = own_->Acquire();
  db::Exec(lease->session(),
           "CREATE TABLE IF NOT EXISTS SESSAO (DSHASHTOKEN VARCHAR(64) PRIMARY KEY, CDOPERADOR VARCHAR(12) NOT NULL,"
           " NRGERACAO BIGINT NOT NULL, NRCRIACAO BIGINT NOT NULL, NREXPIRA BIGINT NOT NULL)");
  db::Exec(lease->session(), "CREATE INDEX IF NOT EXISTS IX_SESSAO_OPERADOR ON SESSAO (CDOPERADOR)");
}

// f(main, sessions) with a connection of each (one for both when they are the same).
template <class F>
auto SessionStore::With(F&& f) {
  auto mainLease = main_.Acquire();
  // Acquiring from own_ sits inside this try, so a failure there discards the main lease as well;
  // a throw from f discards both.
  try {
    if (!own_) return f(*mainLease, *mainLease);
    auto own = own_->Acquire();
    try {
      return f(*mainLease, *own);
    } catch (...) {
      own.Discard();
      throw;
    }
  } catch (...) {
    mainLease.Discard();
    throw;
  }
}

std::optional<Session> SessionStore::Login(const std::string& operador, const std::string& password,
                                           long long lifetimeSeconds) {
  const auto account = db::WithLease(main_, [&](db::Database& m) { return FindAccount(m, operador); });
  // The lookup's lease has ended by now, so waiting for a slot and hashing, both slow, keep no
  // connection busy. Each way out must release the slot, or later logins would wait for ever.
  hashing_.acquire();
  bool ok = false;
  try {
    ok = CheckPassword(account, password);
  } catch (...) {
    hashing_.release();
    throw;
  }
  hashing_.release();
  if (!ok) return std::nullopt;
  // Read before the session is written: a deactivation in between leaves it dead.
  return db::WithLease(own_ ? *own_ : main_,
                 [&](db::Database& s) { return OpenSession(s, operador, account->generation, lifetimeSeconds); });
}

std::optional<std::string> SessionStore::Authenticate(const std::string& token) {
  // The auth:: is needed, as the bare name would find this member function.
  return With([&](db::Database& m, db::Database& s) { return auth::Authenticate(m, s, token); });
}

void SessionStore::Logout(const std::string& token) {
  With([&](db::Database&, db::Database& s) { auth::Logout(s, token); });
}

}  // namespace srv::auth
