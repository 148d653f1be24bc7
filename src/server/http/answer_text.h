#pragma once
// An answer's text, written from its tree as the tree is taken apart: a validated packet of
// tens of megabytes is not held as a tree and as text at once. The text is byte for byte
// what dump() writes without indentation, texts that are not valid UTF-8 replaced.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/service/packet.h"

namespace srv::http {

// Appends body's text to out; body is null afterwards. A packet slot of body (PacketAnswer)
// is written from its packet in packets, each freed once written.
void WriteAnswer(nlohmann::json&& body, std::vector<Packet>& packets, std::string& out);
void WriteAnswer(nlohmann::json&& body, std::string& out);

}  // namespace srv::http
