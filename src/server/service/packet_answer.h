#pragma once
// An answer whose packets stay packets until they are written out: the tree holds a slot
// for each, so that a validated working set of hundreds of thousands of rows is never a tree.
#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/service/packet.h"

namespace srv {

struct PacketAnswer {
  nlohmann::json body;
  std::vector<Packet> packets;

  // Keeps p and answers the value that stands for it in body.
  nlohmann::json Slot(Packet&& p);
  // The whole tree, each packet in its slot; the answer is empty afterwards.
  nlohmann::json TakeJson();
};

// The packet a value of body stands for; none when it is not a slot.
std::optional<std::size_t> SlotOf(const nlohmann::json& value);

}  // namespace srv
