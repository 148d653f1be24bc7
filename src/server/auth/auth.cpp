/*
 * Checks operators' passwords, and issues, verifies and ends session tokens. Login runs
 * FindAccount, CheckPassword and OpenSession in that order; the generation read with the account
 * is stored in the session, and Authenticate compares it with the operator's current one at each
 * call. Operators and sessions may live in different databases, so the two are matched here in
 * code and not by an SQL join. Expiry is measured with NowSeconds, the one place where the test
 * offset enters.
 */
#include "server/auth/auth.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

#include <sodium.h>

#include "server/db/sql.h"

namespace srv::auth {

namespace {

std::atomic<long long> clockOffset{0};

void InitSodium() {
  // Runs once even with several threads; sodium_init returns 1 when the library was already
  // initialised, so only a negative result is a failure.
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw std::runtime_error("libsodium não pôde ser iniciada");
}

std::string Hex(const unsigned char* data, std::size_t n) {
  // One extra character because sodium_bin2hex also writes a terminating NUL, which pop_back
  // removes: 32 bytes give 64 characters.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, n);
  out.pop_back();
  return out;
}

// Hashes the hex text and not the raw bytes. Without a salt the same token gives the same hash,
// which lets SESSAO be searched by equality.
std::string TokenHash(const std::string& token) {
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return Hex(h, sizeof h);
}

// Made at Interactive cost, HashPassword's default, so that checking against it takes about the
// work of a real account's hash.
const std::string& DummyHash() {
  static const std::string h = HashPassword(RandomPassword(), HashCost::Interactive);
  return h;
}

}  // namespace

std::string HashPassword(const std::string& password, HashCost cost) {
  InitSodium();
  char out[crypto_pwhash_STRBYTES];
  unsigned long long ops = cost == HashCost::Minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  std::size_t mem = cost == HashCost::Minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0)
    throw std::runtime_error("memória insuficiente para o hash da senha");
  // The string carries its salt and cost parameters, so VerifyPassword needs nothing else to check
  // it.
  return out;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
  InitSodium();
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void SetPassword(db::Database& db, const std::string& operador, const std::string& password, HashCost cost) {
  db::Exec(db.session(), "UPDATE OPERADOR SET DSHASHSENHA = :h WHERE CDOPERADOR = :o",
           {db::P("h", HashPassword(password, cost)), db::P("o", operador)});
}

long long NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + clockOffset.load();
}

void SetClockOffsetForTests(long long seconds) { clockOffset = seconds; }

std::optional<Account> FindAccount(db::Database& main, const std::string& operador) {
  auto r = db::Select(main.session(),
                      "SELECT DSHASHSENHA, IDATIVO, NRGERSESSAO FROM OPERADOR WHERE CDOPERADOR = :o",
                      {db::P("o", operador)});
  if (r.empty() || r.IsNull(0, "DSHASHSENHA")) return std::nullopt;
  return Account{r.Str(0, "DSHASHSENHA"), r.Str(0, "IDATIVO") == "S", db::AsInt(r.At(0, "NRGERSESSAO"))};
}

bool CheckPassword(const std::optional<Account>& account, const std::string& password) {
  if (!account) {
    VerifyPassword(DummyHash(), password);
    return false;
  }
  // The hash is verified before the active flag is looked at, so an inactive operator costs the
  // same work as an active one.
  return VerifyPassword(account->hash, password) && account->active;
}

Session OpenSession(db::Database& sessions, const std::string& operador, long long generation,
                    long long lifetimeSeconds) {
  InitSodium();
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  const long long now = NowSeconds();
  Session s{Hex(raw, sizeof raw), operador, now + lifetimeSeconds};
  sodium_memzero(raw, sizeof raw);
  // Expired rows are cleared at each new session; Authenticate ignores them by itself, so nothing
  // depends on when they go.
  db::Exec(sessions.session(), "DELETE FROM SESSAO WHERE NREXPIRA < :n", {db::P("n", now)});
  db::Exec(sessions.session(),
           "INSERT INTO SESSAO (DSHASHTOKEN, CDOPERADOR, NRGERACAO, NRCRIACAO, NREXPIRA) VALUES (:h, :o, :g, :c, :e)",
           {db::P("h", TokenHash(s.token)), db::P("o", operador), db::P("g", generation), db::P("c", now),
            db::P("e", s.expiresAt)});
  return s;
}

std::optional<Session> Login(db::Database& main, db::Database& sessions, const std::string& operador,
                             const std::string& password, long long lifetimeSeconds) {
  // The activation is read before the session is written: a deactivation in between leaves it dead.
  const auto account = FindAccount(main, operador);
  if (!CheckPassword(account, password)) return std::nullopt;
  return OpenSession(sessions, operador, account->generation, lifetimeSeconds);
}

std::optional<std::string> Authenticate(db::Database& main, db::Database& sessions, const std::string& token) {
  if (token.size() != 64) return std::nullopt;
  auto s = db::Select(sessions.session(),
                      "SELECT CDOPERADOR, NRGERACAO FROM SESSAO WHERE DSHASHTOKEN = :h AND NREXPIRA > :n",
                      {db::P("h", TokenHash(token)), db::P("n", NowSeconds())});
  if (s.empty()) return std::nullopt;
  const std::string operador = s.Str(0, "CDOPERADOR");
  // A session stored with generation 3 finds no row once the operator's NRGERSESSAO is 4.
  auto o = db::Select(main.session(),
                      "SELECT 1 AS OK FROM OPERADOR WHERE CDOPERADOR = :o AND IDATIVO = 'S' AND NRGERSESSAO = :g",
                      {db::P("o", operador), db::P("g", db::AsInt(s.At(0, "NRGERACAO")))});
  if (o.empty()) return std::nullopt;
  return operador;
}

void Logout(db::Database& sessions, const std::string& token) {
  db::Exec(sessions.session(), "DELETE FROM SESSAO WHERE DSHASHTOKEN = :h", {db::P("h", TokenHash(token))});
}

std::string RandomPassword(std::size_t length) {
  InitSodium();
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
  std::string out;
  // The - 1 leaves out the array's final NUL; randombytes_uniform draws each of the 56 characters
  // with equal chance, which a plain remainder would not.
  for (std::size_t i = 0; i < length; ++i) out += alphabet[randombytes_uniform(sizeof alphabet - 1)];
  return out;
}

}  // namespace srv::auth
