#include "server/db/bulk.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "server/db/reusable.h"
#include "server/db/sql.h"

namespace srv::db {

namespace {
// One row of values bound as :c0, :c1, ... (SQLite).
std::string BoundRowTable(const std::vector<Bulk::Column>& columns) {
  std::string select;
  for (std::size_t i = 0; i < columns.size(); ++i)
    select += (i ? ", :c" : ":c") + std::to_string(i) + " AS " + columns[i].name;
  return "(SELECT " + select + ")";
}
}  // namespace

std::string JsonRowsTable(Dialect dialect, const std::string& name, const std::vector<Bulk::Column>& columns) {
  const bool pg = dialect == Dialect::PostgreSQL;
  std::string select;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string at = std::to_string(i);
    std::string cell = pg ? "E.R->>" + at : "json_extract(value, '$[" + at + "]')";
    if (pg && columns[i].type == Bulk::Type::Number) cell = "CAST(" + cell + " AS DOUBLE PRECISION)";
    if (i) select += ", ";
    select += cell + " AS " + columns[i].name;
  }
  if (pg) return "(SELECT " + select + " FROM jsonb_array_elements(CAST(:" + name + " AS JSONB)) AS E(R))";
  return "(SELECT " + select + " FROM json_each(:" + name + "))";
}

Bulk::Bulk(Database& db, const std::string& sql, std::vector<Column> columns, std::size_t chunk)
    : db_(db), width_(columns.size()), chunk_(chunk == 0 ? 1 : chunk) {
  const std::string marker = "{rows}";
  const auto at = sql.find(marker);
  if (at == std::string::npos) throw std::logic_error("Bulk: SQL sem {rows}");
  const bool pg = db.dialect() == Dialect::PostgreSQL;
  const std::string table = pg ? JsonRowsTable(db.dialect(), "rows", columns) : BoundRowTable(columns);
  sql_ = sql.substr(0, at) + table + " AS J" + sql.substr(at + marker.size());
  if (pg) return;
  std::vector<Reusable::Slot> slots;
  for (std::size_t i = 0; i < columns.size(); ++i)
    slots.push_back({"c" + std::to_string(i), columns[i].type == Type::Text ? Reusable::Kind::Text : Reusable::Kind::Number});
  perRow_ = std::make_unique<Reusable>(db.session(), sql_, slots);
}

Bulk::~Bulk() = default;

void Bulk::Cell() {
  if (cells_ >= width_) throw std::logic_error("Bulk: valores demais na linha");
  if (perRow_) {
    ++cells_;
    return;
  }
  json_ += cells_ == 0 ? (rows_ == 0 ? "[[" : ",[") : ",";
  ++cells_;
}

Bulk& Bulk::Text(std::string_view v) {
  if (v.empty()) return Null();
  Cell();
  if (perRow_)
    perRow_->Text(cells_ - 1, std::string(v));
  else
    AppendJsonString(json_, v);
  return *this;
}

Bulk& Bulk::Number(double v) {
  if (!std::isfinite(v)) return Null();
  Cell();
  if (perRow_) {
    perRow_->Number(cells_ - 1, v);
    return *this;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  json_.append(buf, r.ptr);
  return *this;
}

Bulk& Bulk::Null() {
  Cell();
  if (perRow_)
    perRow_->Null(cells_ - 1);
  else
    json_ += "null";
  return *this;
}

void Bulk::EndRow() {
  if (cells_ != width_) throw std::logic_error("Bulk: linha incompleta");
  cells_ = 0;
  if (perRow_) {
    total_ += perRow_->Run();
    return;
  }
  json_ += ']';
  if (++rows_ >= chunk_) Flush();
}

long long Bulk::Flush() {
  if (cells_ != 0) throw std::logic_error("Bulk: linha incompleta");
  if (perRow_ || rows_ == 0) return total_;
  json_ += ']';
  const long long n = Exec(db_.session(), sql_, {P("rows", std::move(json_))});
  json_.clear();
  rows_ = 0;
  total_ += n;
  return total_;
}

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
