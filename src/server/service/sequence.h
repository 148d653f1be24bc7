#pragma once
// Numbers handed out inside the caller's write transaction: the row of the counter stays
// locked until it ends, so two servers never hand out the same number.
#include <string>

#include "server/db/database.h"

namespace srv {

// Reserves count numbers of the sequence (name, key); returns the first.
long long NextNumbers(db::Database& db, const std::string& name, const std::string& key, long long count = 1);

}  // namespace srv
