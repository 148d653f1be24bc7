#pragma once
// A packet's text written from its columns, byte for byte what dump() of its ToJson() writes
// without indentation, texts that are not valid UTF-8 replaced.
#include <string>

#include "server/service/packet.h"

namespace srv::http {

void WritePacket(const Packet& p, std::string& out);

}  // namespace srv::http
