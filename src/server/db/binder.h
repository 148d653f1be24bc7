#pragma once
// Bound parameters of a statement being built; for the db layer's own statements only.
#include <deque>
#include <string>

#include <soci/soci.h>

#include "server/db/sql.h"

namespace srv::db {

// Holds the bound values for the life of the statement: SOCI binds by reference.
struct Binder {
  std::deque<std::string> strings;
  std::deque<double> doubles;
  std::deque<long long> ints;
  std::deque<soci::indicator> inds;

  void Bind(soci::statement& st, const Params& params);
};

}  // namespace srv::db
