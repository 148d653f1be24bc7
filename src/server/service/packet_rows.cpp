#include "server/service/packet_rows.h"

namespace srv {

nlohmann::json ToJsonValue(const db::Value& v, const std::string& kind) {
  if (db::IsNull(v)) return nullptr;
  if (kind == "string") return db::AsString(v);
  return db::AsDouble(v);
}

void AppendRows(Packet& packet, const db::Rows& rows) {
  std::vector<int> map;
  for (const auto& f : packet.fields()) map.push_back(rows.Col(f.name));
  for (const auto& r : rows.rows) {
    std::size_t row = packet.AddRow();
    for (std::size_t i = 0; i < map.size(); ++i)
      if (map[i] >= 0) packet.SetAt(row, i, ToJsonValue(r[static_cast<std::size_t>(map[i])], packet.fields()[i].kind));
  }
}

}  // namespace srv
