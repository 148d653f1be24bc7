#pragma once
// Many rows written by one statement. On PostgreSQL the rows are copied into a table of the
// transaction that the statement reads: a packet of 100,000 rows costs a few round trips
// instead of one per row, and each statement gets one plan for the whole set. SQLite runs in
// the process, with no round trip to save: there the statement is prepared once for one row
// of bound values and run for each row.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/db/database.h"
#include "server/db/pg_copy.h"

namespace srv::db {

class Reusable;

class Bulk {
 public:
  enum class Type { Text, Number };
  struct Column {
    std::string name;
    Type type;
  };

  // Probed (PostgreSQL): the statement joins the rows with a large table by nested loops only,
  // an index probe a row, whatever the statistics say. Planned freely, a few thousand rows
  // already make it hash the whole table for every chunk.
  enum class Rows { Copied, Probed };

  // `sql` reads the rows as " FROM {rows}", each column once as J.<name>:
  // "INSERT INTO T (A, B) SELECT J.a, J.b FROM {rows}".
  // Rows are sent every `chunk` rows (0: 50,000) and at Flush(). On PostgreSQL each chunk
  // holds a few locks to the end of the transaction: its table's.
  Bulk(Database& db, const std::string& sql, std::vector<Column> columns, Rows rows = Rows::Copied,
       std::size_t chunk = 0);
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
  long long RunCopied();

  Database& db_;
  std::string sql_;
  std::unique_ptr<Reusable> perRow_;  // SQLite
  std::size_t width_, chunk_;
  bool probed_;
  std::string staging_, stagingColumns_;  // PostgreSQL
  CopyRows copy_;
  std::size_t rows_ = 0, cells_ = 0;
  long long total_ = 0;
};

// Fresh statistics after a bulk change: a plan made while a table was small would otherwise
// stay a scan of the whole table for every row. Failures are logged, never thrown.
void AnalyzeAfterBulk(Database& db, const std::vector<std::string>& tables);

}  // namespace srv::db
