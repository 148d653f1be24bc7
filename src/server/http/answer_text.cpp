#include "server/http/answer_text.h"

#include <algorithm>

#include "server/http/packet_text.h"
#include "server/service/packet_answer.h"

namespace srv::http {

namespace {

using json = nlohmann::json;
using Serializer = nlohmann::detail::serializer<json>;

bool HoldsContainers(const json& j) {
  return std::any_of(j.begin(), j.end(), [](const json& e) { return e.is_structured() || SlotOf(e); });
}

// A container of containers is opened up, its members written and freed one by one; any
// other value is written whole. Our answers nest a handful of levels, so the recursion is
// shallow.
void Write(json& j, std::vector<Packet>& packets, Serializer& s, std::string& out) {
  if (auto slot = SlotOf(j)) {
    WritePacket(packets.at(*slot), out);
    packets[*slot] = Packet();
    j = nullptr;
    return;
  }
  if (!j.is_structured() || j.empty() || !HoldsContainers(j)) {
    s.dump(j, false, false, 0);
    j = nullptr;
    return;
  }
  if (j.is_array()) {
    out += '[';
    bool first = true;
    for (json& e : j.get_ref<json::array_t&>()) {
      if (!first) out += ',';
      first = false;
      Write(e, packets, s, out);
    }
    out += ']';
  } else {
    out += '{';
    bool first = true;
    for (auto& [key, value] : j.get_ref<json::object_t&>()) {
      if (!first) out += ',';
      first = false;
      s.dump(json(key), false, false, 0);
      out += ':';
      Write(value, packets, s, out);
    }
    out += '}';
  }
  j = nullptr;
}

}  // namespace

void WriteAnswer(json&& body, std::vector<Packet>& packets, std::string& out) {
  Serializer s(nlohmann::detail::output_adapter<char>(out), ' ', json::error_handler_t::replace);
  Write(body, packets, s, out);
}

void WriteAnswer(json&& body, std::string& out) {
  std::vector<Packet> none;
  WriteAnswer(std::move(body), none, out);
}

}  // namespace srv::http
