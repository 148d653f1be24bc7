#pragma once
// Many rows written by one statement. On PostgreSQL the rows travel as one bound JSON text
// that the server expands into a table, so a packet of 100,000 rows costs a few round trips
// instead of one per row, and each statement gets one plan for the whole set. SQLite runs in
// the process, with no round trip to save: there the statement is prepared once for one row of
// bound values and run for each row, which beats expanding JSON in SQL.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/db/database.h"

namespace srv::db {

class Reusable;

class Bulk {
 public:
  enum class Type { Text, Number };
  struct Column {
    std::string name;
    Type type;
  };

  // `sql` reads the rows as " FROM {rows}", each column once as J.<name>:
  // "INSERT INTO T (A, B) SELECT J.a, J.b FROM {rows}".
  // Rows are sent every `chunk` rows and at Flush().
  Bulk(Database& db, const std::string& sql, std::vector<Column> columns, std::size_t chunk = 20000);
  ~Bulk();
  Bulk(const Bulk&) = delete;
  Bulk& operator=(const Bulk&) = delete;

  Bulk& Text(std::string_view v);  // "" is NULL, as the one-row statements stored it
  Bulk& Number(double v);
  Bulk& Null();
  // Ends the row; every column must have had its value.
  void EndRow();
  // Sends what is pending. Affected rows of every statement sent so far.
  long long Flush();

 private:
  void Cell();

  Database& db_;
  std::string sql_;
  std::unique_ptr<Reusable> perRow_;  // SQLite
  std::size_t width_, chunk_;
  std::string json_;
  std::size_t rows_ = 0, cells_ = 0;
  long long total_ = 0;
};

// The table of a JSON array of rows bound as :name, one column per entry, typed (PostgreSQL).
std::string JsonRowsTable(Dialect dialect, const std::string& name, const std::vector<Bulk::Column>& columns);

// Fresh statistics after a bulk change: a plan made while a table was small would otherwise
// stay a scan of the whole table for every row. Failures are logged, never thrown.
void AnalyzeAfterBulk(Database& db, const std::vector<std::string>& tables);

}  // namespace srv::db
