/*
 * Reduces an import request to a SHA-256 key, by which a repeated request is recognised. The
 * hasher streams the company, bank, file hash and accepted cells into the digest, and the result
 * is looked up in CNABPAG. Requests with equal keys take turns through a process-wide set under
 * one mutex, so the caller must hold its ImportInFlight before the lookup: a request that waited
 * then sees what the first one committed.
 */
#include "server/service/import_key.h"

#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>

#include <sodium.h>

#include "server/db/sql.h"
#include "server/service/row_check.h"

namespace srv {

namespace {

// The bytes of the key gathered into large pieces before hashing: a call of the hash a cell
// would cost more than the hashing.
class Hasher {
 public:
  Hasher() {
    crypto_hash_sha256_init(&st_);
    buf_.reserve(kPiece + 64);
  }
  // One text as its length, ':' and its bytes, behind an optional one-character tag that
  // the length counts: no two different lists of texts feed the same bytes.
  void Feed(std::string_view text, char tag = 0) {
    // The text "AB" with tag 's' goes in as "3:sAB", without a tag as "2:AB".
    char len[24];
    auto end = std::to_chars(len, len + sizeof len, text.size() + (tag ? 1 : 0)).ptr;
    buf_.append(len, end).push_back(':');
    if (tag) buf_.push_back(tag);
    buf_.append(text);
    if (buf_.size() >= kPiece) Flush();
  }
  std::string Hex() {
    Flush();
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&st_, out);
    static const char* hex = "0123456789abcdef";
    std::string key;
    for (unsigned char b : out) {
      key += hex[b >> 4];
      key += hex[b & 15];
    }
    return key;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  void Flush() {
    crypto_hash_sha256_update(&st_, reinterpret_cast<const unsigned char*>(buf_.data()), buf_.size());
    buf_.clear();
  }
  crypto_hash_sha256_state st_;
  std::string buf_;
};

std::mutex gMutex;
std::condition_variable gDone;
std::set<std::string> gRunning;

}  // namespace

std::string ImportKey(const std::string& empresa, const std::string& cdBanco, const std::string& fileHash,
                      const Packet& retorno) {
  Hasher h;
  h.Feed(empresa);
  h.Feed(cdBanco);
  h.Feed(fileHash);
  const std::size_t cols = retorno.fields().size();
  for (std::size_t r = 0; r < retorno.RowCount(); ++r) {
    // Rows not sent as accepted stay out of the key, so a change in them alone still counts as the
    // same request.
    if (!IsPayableRow(retorno, r) || retorno.Str(r, "SITUACAO") != "S") continue;
    for (std::size_t c = 0; c < cols; ++c) {
      if (retorno.IsTextAt(r, c)) {
        h.Feed(retorno.TextAt(r, c), 's');
      } else if (retorno.IsNumberAt(r, c)) {
        const double v = retorno.NumAt(r, c);
        char bytes[sizeof v];
        // The raw bits of the number, not its printed form, so no rounding can make two different
        // values alike.
        std::memcpy(bytes, &v, sizeof v);
        h.Feed(std::string_view(bytes, sizeof v), 'n');
      } else {
        // An empty cell feeds "1:-", which a text cell holding "-" cannot imitate: that one feeds
        // "2:s-".
        h.Feed("-");
      }
    }
  }
  return h.Hex();
}

std::optional<std::string> ImportByKey(db::Database& db, const std::string& empresa, const std::string& key) {
  auto rows = db::Select(db.session(), "SELECT NRCNABPAG FROM CNABPAG WHERE CDEMPRESA = :e AND DSCHAVEIMP = :k",
                         {db::P("e", empresa), db::P("k", key)});
  if (rows.empty()) return std::nullopt;
  return rows.Str(0, "NRCNABPAG");
}

ImportInFlight::ImportInFlight(std::string key) : key_(std::move(key)) {
  std::unique_lock lock(gMutex);
  // The test and the insert happen under one lock, so of several waiters on a key just one goes
  // on.
  gDone.wait(lock, [&] { return !gRunning.count(key_); });
  gRunning.insert(key_);
}

ImportInFlight::~ImportInFlight() {
  {
    std::lock_guard lock(gMutex);
    gRunning.erase(key_);
  }
  // Waiters on different keys share this condition, so waking only one could pick a request whose
  // key is still running.
  gDone.notify_all();
}

}  // namespace srv
