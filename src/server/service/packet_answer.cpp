#include "server/service/packet_answer.h"

namespace srv {

// A slot is a binary value, which no answer holds otherwise; its subtype is the packet's place.
nlohmann::json PacketAnswer::Slot(Packet&& p) {
  packets.push_back(std::move(p));
  return nlohmann::json::binary({}, packets.size() - 1);
}

std::optional<std::size_t> SlotOf(const nlohmann::json& value) {
  if (!value.is_binary() || !value.get_binary().has_subtype()) return std::nullopt;
  return static_cast<std::size_t>(value.get_binary().subtype());
}

namespace {
void Fill(nlohmann::json& j, std::vector<Packet>& packets) {
  if (auto slot = SlotOf(j)) {
    j = packets.at(*slot).TakeJson();
    return;
  }
  if (j.is_structured())
    for (auto& e : j) Fill(e, packets);
}
}  // namespace

nlohmann::json PacketAnswer::TakeJson() {
  Fill(body, packets);
  packets.clear();
  return std::exchange(body, nullptr);
}

}  // namespace srv
