#pragma once
// Copies query rows into a packet by column name.
#include "server/db/sql.h"
#include "server/service/packet.h"

namespace srv {

// Every packet field that the rows have a column for is filled; dates and amounts as
// numbers, texts as strings, NULL as null.
// The rows' texts move into the packet.
void AppendRows(Packet& packet, db::Rows&& rows);

}  // namespace srv
