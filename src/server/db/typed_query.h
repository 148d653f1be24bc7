#pragma once
// A query read row by row into cells of the types the caller names, one for each column of
// its select list in order: a long list goes cell by cell to where it is kept, without a row
// of variants in between. A text column read as a number, or a number as a text, is the
// database's own conversion.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/db/sql.h"

namespace srv::db {

class TypedQuery {
 public:
  enum class Kind { Text, Number };

  TypedQuery(soci::session& s, const std::string& sql, const Params& params, const std::vector<Kind>& kinds);
  ~TypedQuery();
  TypedQuery(const TypedQuery&) = delete;
  TypedQuery& operator=(const TypedQuery&) = delete;

  // Moves to the next row (the first one on the first call); false past the last.
  bool Next();

  // The cells below mean something only where this is false: a null leaves in place what
  // the row before held.
  bool IsNull(std::size_t col) const;
  // A text column's cell, which the caller may take: the next row overwrites it.
  std::string& Text(std::size_t col);
  double Number(std::size_t col) const;

 private:
  struct Cursor;
  std::unique_ptr<Cursor> cursor_;
};

}  // namespace srv::db
