#pragma once
// How the server words a list or a packet larger than it takes: the limit named, and what
// the operator can do about it.
#include <string>

#include "server/db/sql.h"
#include "server/service/errors.h"

namespace srv {

// 500000 as "500.000".
std::string Grouped(long long n);

// A query answer longer than `limit` rows of `what` ("boletos neste retorno").
ServiceError TooManyRows(std::size_t limit, const std::string& what, const std::string& advice);

// The rows of `sql` (which ends in its ORDER BY), at most `limit` of them: one row more is
// TooManyRows(limit, what, advice), never a list cut short.
db::Rows SelectAtMost(soci::session& s, const std::string& sql, const db::Params& params, std::size_t limit,
                      const std::string& what, const std::string& advice);

// A packet received with `rows` rows, above `limit`.
std::string TooManyRowsIn(std::size_t rows, std::size_t limit);

}  // namespace srv
