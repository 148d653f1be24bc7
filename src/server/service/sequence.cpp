/*
 * Reserves a block of numbers by raising a counter row, created at zero on first use, and reading
 * it back.
 */
#include "server/service/sequence.h"

#include <stdexcept>

#include "server/db/sql.h"

namespace srv {

long long NextNumbers(db::Database& db, const std::string& name, const std::string& key, long long count) {
  auto& s = db.session();
  db::Exec(s,
           "INSERT INTO SEQUENCIA (NMSEQUENCIA, CDCHAVE, NRULTIMO) VALUES (:n, :k, 0)"
           " ON CONFLICT (NMSEQUENCIA, CDCHAVE) DO NOTHING",
           {db::P("n", name), db::P("k", key)});
  db::Exec(s, "UPDATE SEQUENCIA SET NRULTIMO = NRULTIMO + :c WHERE NMSEQUENCIA = :n AND CDCHAVE = :k",
           {db::P("c", count), db::P("n", name), db::P("k", key)});
  auto r = db::Select(s, "SELECT NRULTIMO FROM SEQUENCIA WHERE NMSEQUENCIA = :n AND CDCHAVE = :k",
                      {db::P("n", name), db::P("k", key)});
  if (r.empty()) throw std::runtime_error("sequência ausente");
  // The counter now holds the block's last number: from 10 with count 3 it reads 13, so the first
  // is 11.
  return db::AsInt(r.rows[0][0]) - count + 1;
}

}  // namespace srv
