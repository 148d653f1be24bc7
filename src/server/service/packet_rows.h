#pragma once
// Copies query rows into a packet by column name.
#include <string>
#include <string_view>
#include <vector>

#include "server/db/sql.h"
#include "server/service/packet.h"

namespace srv {

// Every packet field that the rows have a column for is filled; dates and amounts as
// numbers, texts as strings, NULL as null.
// The rows' texts move into the packet.
void AppendRows(Packet& packet, db::Rows&& rows);

// One cell from a value as AppendRows fills it.
void SetCell(Packet& packet, std::size_t row, std::size_t col, db::Value v);

// The rows of `sql` (which ends in its ORDER BY) appended straight from the database, its
// select list being the packet fields `columns` in order, each read in its field's kind. More
// than `limit` rows is TooManyRows(limit, what, advice), never a list cut short.
void AppendQueryAtMost(Packet& packet, soci::session& s, const std::string& sql, const db::Params& params,
                       const std::vector<std::string_view>& columns, std::size_t limit, const std::string& what,
                       const std::string& advice);

}  // namespace srv
