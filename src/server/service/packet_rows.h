#pragma once
// Copies query rows into a packet by column name.
#include "server/db/sql.h"
#include "server/service/packet.h"

namespace srv {

// Every packet field that the rows have a column for is filled; dates and amounts as
// numbers, texts as strings, NULL as null.
void AppendRows(Packet& packet, const db::Rows& rows);
nlohmann::json ToJsonValue(const db::Value& v, const std::string& kind);

}  // namespace srv
