#pragma once
// Operators' passwords (argon2id hashes of libsodium) and session tokens: 32 random bytes
// handed to the client once, kept on the server only as their SHA-256.
#include <optional>
#include <string>

#include "server/db/database.h"

namespace srv::auth {

enum class HashCost { Interactive, Minimal };  // Minimal only for tests and benchmarks

std::string HashPassword(const std::string& password, HashCost cost = HashCost::Interactive);
bool VerifyPassword(const std::string& hash, const std::string& password);
void SetPassword(db::Database& db, const std::string& operador, const std::string& password,
                 HashCost cost = HashCost::Interactive);

struct Session {
  std::string token;  // hex, 64 characters
  std::string operador;
  long long expiresAt = 0;  // seconds since the epoch
};

// Seconds since the epoch; tests move the clock with SetClockOffsetForTests.
long long NowSeconds();
void SetClockOffsetForTests(long long seconds);

// Operators are read from the main database, sessions kept in the sessions one (the same
// database or a store of its own, see session_store.h). A session belongs to the operator's
// activation: deactivating the operator ends it, whoever deactivates and however.

// A new session for an active operator with the right password; nullopt otherwise (the
// same time is spent for an unknown operator).
std::optional<Session> Login(db::Database& main, db::Database& sessions, const std::string& operador,
                             const std::string& password, long long lifetimeSeconds);
// The operator of a live session.
// Login's steps, for a caller that holds no connection while the password is checked.
struct Account {
  std::string hash;
  bool active = false;
  long long generation = 0;  // of the operator's activation
};
std::optional<Account> FindAccount(db::Database& main, const std::string& operador);  // none: unknown, no password
// False for no account (after the same work) and for an inactive one.
bool CheckPassword(const std::optional<Account>& account, const std::string& password);
Session OpenSession(db::Database& sessions, const std::string& operador, long long generation,
                    long long lifetimeSeconds);

std::optional<std::string> Authenticate(db::Database& main, db::Database& sessions, const std::string& token);
void Logout(db::Database& sessions, const std::string& token);

std::string RandomPassword(std::size_t length = 16);

}  // namespace srv::auth
