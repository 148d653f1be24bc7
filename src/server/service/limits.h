#pragma once
// How the server words a list or a packet larger than it takes: the limit named, and what
// the operator can do about it.
#include <string>

#include "server/service/errors.h"

namespace srv {

// 500000 as "500.000".
std::string Grouped(long long n);

// A query answer longer than `limit` rows of `what` ("boletos neste retorno").
ServiceError TooManyRows(std::size_t limit, const std::string& what, const std::string& advice);

// A packet received with `rows` rows, above `limit`.
std::string TooManyRowsIn(std::size_t rows, std::size_t limit);

}  // namespace srv
