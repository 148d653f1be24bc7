#include "server/db/bulk.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "server/db/sql.h"

namespace srv::db {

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
  if (pg) return "(SELECT " + select + " FROM json_array_elements(CAST(:" + name + " AS JSON)) AS E(R))";
  return "(SELECT " + select + " FROM json_each(:" + name + "))";
}

Bulk::Bulk(Database& db, const std::string& sql, std::vector<Column> columns, std::size_t chunk)
    : db_(db), width_(columns.size()), chunk_(chunk == 0 ? 1 : chunk) {
  const std::string marker = "{rows}";
  const auto at = sql.find(marker);
  if (at == std::string::npos) throw std::logic_error("Bulk: SQL sem {rows}");
  sql_ = sql.substr(0, at) + JsonRowsTable(db.dialect(), "rows", columns) + " AS J" + sql.substr(at + marker.size());
}

void Bulk::Cell() {
  if (cells_ >= width_) throw std::logic_error("Bulk: valores demais na linha");
  json_ += cells_ == 0 ? (rows_ == 0 ? "[[" : ",[") : ",";
  ++cells_;
}

Bulk& Bulk::Text(std::string_view v) {
  if (v.empty()) return Null();
  Cell();
  AppendJsonString(json_, v);
  return *this;
}

Bulk& Bulk::Number(double v) {
  if (!std::isfinite(v)) return Null();
  Cell();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  json_.append(buf, r.ptr);
  return *this;
}

Bulk& Bulk::Null() {
  Cell();
  json_ += "null";
  return *this;
}

void Bulk::EndRow() {
  if (cells_ != width_) throw std::logic_error("Bulk: linha incompleta");
  json_ += ']';
  cells_ = 0;
  if (++rows_ >= chunk_) Flush();
}

long long Bulk::Flush() {
  if (cells_ != 0) throw std::logic_error("Bulk: linha incompleta");
  if (rows_ == 0) return total_;
  json_ += ']';
  const long long n = Exec(db_.session(), sql_, {P("rows", std::move(json_))});
  json_.clear();
  rows_ = 0;
  affected_.push_back(n);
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
