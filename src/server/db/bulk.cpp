/*
 * Feeds many rows through one SQL statement whose {rows} source stands for the caller's data. On
 * SQLite each finished row runs a prepared statement at once; on PostgreSQL rows gather in a
 * buffer, go by COPY into a temporary table, and the statement runs once per chunk. Whether
 * perRow_ is set decides the path everywhere. Callers give each row's values in column order, end
 * the row, and call Flush after the last one.
 */
#include "server/db/bulk.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "server/db/pg_copy.h"
#include "server/db/reusable.h"
#include "server/db/sql.h"

namespace srv::db {

namespace {
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The one-row statement of SQLite: " FROM {rows}" dropped and each J.<column> bound as
// :c<index>. A one-row table of bound values would be materialised for every row.
std::string PerRowSql(const std::string& sql, const std::vector<Bulk::Column>& columns) {
  // With columns ID and NOME, "J.NOME" becomes ":c1". The character before the J is checked so
  // that a name such as OBJ.X is left alone. Each column must appear exactly once; unknown,
  // repeated and unused ones throw.
  std::string out;
  std::vector<bool> bound(columns.size());
  for (std::size_t i = 0; i < sql.size();) {
    const bool ref = sql.compare(i, 2, "J.") == 0 && (i == 0 || !IdentChar(sql[i - 1]));
    if (!ref) {
      out += sql[i++];
      continue;
    }
    std::size_t end = i + 2;
    while (end < sql.size() && IdentChar(sql[end])) ++end;
    const std::string name = sql.substr(i + 2, end - i - 2);
    std::size_t c = 0;
    while (c < columns.size() && columns[c].name != name) ++c;
    if (c == columns.size()) throw std::logic_error("Bulk: coluna desconhecida J." + name);
    if (bound[c]) throw std::logic_error("Bulk: coluna repetida J." + name);
    bound[c] = true;
    out += ":c" + std::to_string(c);
    i = end;
  }
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (!bound[c]) throw std::logic_error("Bulk: coluna sem uso " + columns[c].name);
  const std::string from = " FROM {rows}";
  const auto at = out.find(from);
  return out.substr(0, at) + out.substr(at + from.size());
}

// Numbers the staging tables, so that two Bulk objects on one connection do not share a name.
std::atomic<unsigned long long> stagingTables{0};

std::string StagingColumns(const std::vector<Bulk::Column>& columns) {
  std::string out;
  for (const auto& c : columns)
    out += (out.empty() ? "" : ", ") + c.name + (c.type == Bulk::Type::Number ? " DOUBLE PRECISION" : " TEXT");
  return out;
}

// For this transaction's statements until switched back: SET LOCAL ends with it.
void NestedLoopsOnly(soci::session& s, bool on) {
  for (const char* join : {"enable_hashjoin", "enable_mergejoin"})
    Exec(s, std::string("SET LOCAL ") + join + (on ? " = off" : " TO DEFAULT"));
}
}  // namespace

Bulk::Bulk(Database& db, const std::string& sql, std::vector<Column> columns, Rows rows, std::size_t chunk)
    : db_(db), width_(columns.size()), chunk_(chunk ? chunk : 50000), probed_(rows == Rows::Probed) {
  if (sql.find(" FROM {rows}") == std::string::npos) throw std::logic_error("Bulk: SQL sem FROM {rows}");
  sql_ = PerRowSql(sql, columns);  // checks the columns' use on both dialects
  if (db.dialect() == Dialect::PostgreSQL) {
    staging_ = "pg_temp.cnab_bulk_";
    staging_ += std::to_string(++stagingTables);
    stagingColumns_ = StagingColumns(columns);
    const auto at = sql.find("{rows}");
    // "FROM {rows}" turns into "FROM pg_temp.cnab_bulk_1 AS J", so the J.<column> references stay
    // valid as written; the 6 is the length of "{rows}".
    sql_ = sql.substr(0, at) + staging_ + " AS J" + sql.substr(at + 6);
    return;
  }
  std::vector<Reusable::Slot> slots;
  // Slots follow the columns' order, whatever their order in the SQL, so a cell's position is also
  // its slot.
  for (std::size_t i = 0; i < columns.size(); ++i)
    slots.push_back({"c" + std::to_string(i), columns[i].type == Type::Text ? Reusable::Kind::Text : Reusable::Kind::Number});
  perRow_ = std::make_unique<Reusable>(db.session(), sql_, slots);
}

// Does not flush: on PostgreSQL, rows still in the buffer are lost unless Flush was called.
Bulk::~Bulk() = default;

// Counts the cell before it is stored, which is why the callers use cells_ - 1 as index.
void Bulk::Cell() {
  if (cells_ >= width_) throw std::logic_error("Bulk: valores demais na linha");
  ++cells_;
}

Bulk& Bulk::Text(std::string_view v) {
  // Empty text is stored as null. The return comes before Cell because Null counts the cell
  // itself.
  if (v.empty()) return Null();
  Cell();
  if (perRow_)
    perRow_->Text(cells_ - 1, std::string(v));
  else
    copy_.Text(v);
  return *this;
}

Bulk& Bulk::Number(double v) {
  // NaN and the infinities become null.
  if (!std::isfinite(v)) return Null();
  Cell();
  if (perRow_)
    perRow_->Number(cells_ - 1, v);
  else
    copy_.Number(v);
  return *this;
}

Bulk& Bulk::Null() {
  Cell();
  if (perRow_)
    perRow_->Null(cells_ - 1);
  else
    copy_.Null();
  return *this;
}

void Bulk::EndRow() {
  if (cells_ != width_) throw std::logic_error("Bulk: linha incompleta");
  cells_ = 0;
  if (perRow_) {
    total_ += perRow_->Run();
    return;
  }
  copy_.EndRow();
  if (++rows_ >= chunk_) Flush();
}

// Returns the running total over all rows so far, not this chunk's share. A half-filled row
// throws.
long long Bulk::Flush() {
  if (cells_ != 0) throw std::logic_error("Bulk: linha incompleta");
  if (perRow_ || rows_ == 0) return total_;
  total_ += RunCopied();
  // Reached only when the chunk succeeded; after an exception the buffer still holds its rows.
  copy_.Clear();
  rows_ = 0;
  return total_;
}

// COPY is the cheapest way in. Outside a transaction the chunk gets one of its own, so it is
// written whole or not at all and its table goes with it.
long long Bulk::RunCopied() {
  soci::session& s = db_.session();
  const bool own = !InTransaction(s);
  if (own) s.begin();
  try {
    Exec(s, "CREATE TEMP TABLE " + staging_ + " (" + stagingColumns_ + ") ON COMMIT DROP");
    CopyIn(s, staging_, copy_);
    if (probed_) NestedLoopsOnly(s, true);
    const long long n = Exec(s, sql_);
    if (probed_) NestedLoopsOnly(s, false);
    // Inside a caller's transaction ON COMMIT DROP comes too late: the next chunk creates a table
    // of the same name.
    Exec(s, "DROP TABLE " + staging_);
    if (own) s.commit();
    return n;
  } catch (...) {
    // A caller's own transaction is left for the caller to roll back. A failing rollback is only
    // logged, so the first error is the one that reaches the caller.
    if (own) {
      try {
        s.rollback();
      } catch (const std::exception& e) {
        spdlog::warn("Bulk: rollback falhou: {}", e.what());
      }
    }
    throw;
  }
}

// Failure is logged and not thrown, since the rows are already written. On PostgreSQL an empty
// list leaves a bare ANALYZE, which covers the whole database; on SQLite the list is not used.
void AnalyzeAfterBulk(Database& db, const std::vector<std::string>& tables) {
  try {
    if (db.dialect() == Dialect::PostgreSQL) {
      std::string list;
      for (const auto& t : tables) list += (list.empty() ? "" : ", ") + t;
      Exec(db.session(), "ANALYZE " + list);
    } else {
      // Bounded sampling: a full ANALYZE of a large SQLite file reads all of it.
      Exec(db.session(), "PRAGMA analysis_limit=1000");
      Exec(db.session(), "PRAGMA optimize");
    }
  } catch (const std::exception& e) {
    spdlog::warn("Estatísticas das tabelas não atualizadas: {}", e.what());
  }
}

}  // namespace srv::db
