#include "server/service/packet_rows.h"

namespace srv {

namespace {

void SetCell(Packet& packet, std::size_t row, std::size_t col, db::Value&& v, bool text) {
  if (db::IsNull(v)) return;
  if (!text)
    packet.SetNumAt(row, col, db::AsDouble(v));
  else if (auto* s = std::get_if<std::string>(&v))
    packet.SetTextAt(row, col, std::move(*s));
  else
    packet.SetTextAt(row, col, db::AsString(v));
}

}  // namespace

void AppendRows(Packet& packet, db::Rows&& rows) {
  std::vector<int> map;
  std::vector<bool> text;
  for (const auto& f : packet.fields()) {
    map.push_back(rows.Col(f.name));
    text.push_back(f.kind == "string");
  }
  for (auto& r : rows.rows) {
    std::size_t row = packet.AddRow();
    for (std::size_t i = 0; i < map.size(); ++i)
      if (map[i] >= 0) SetCell(packet, row, i, std::move(r[static_cast<std::size_t>(map[i])]), text[i]);
  }
}

}  // namespace srv
