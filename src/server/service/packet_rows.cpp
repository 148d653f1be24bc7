/*
 * Turns query results into packet rows: columns are matched to fields once by name, then each
 * value is converted by the field's kind and moved out, which leaves the source rows spent.
 */
#include "server/service/packet_rows.h"

namespace srv {

nlohmann::json ToJsonValue(db::Value&& v, bool text) {
  if (db::IsNull(v)) return nullptr;
  if (!text) return db::AsDouble(v);
  // Moving avoids a copy of the text; a text field over a value of another type goes through
  // AsString.
  if (auto* s = std::get_if<std::string>(&v)) return std::move(*s);
  return db::AsString(v);
}

void AppendRows(Packet& packet, db::Rows&& rows) {
  std::vector<int> map;
  std::vector<bool> text;
  for (const auto& f : packet.fields()) {
    map.push_back(rows.Col(f.name));
    text.push_back(f.kind == "string");
  }
  for (auto& r : rows.rows) {
    std::size_t row = packet.AddRow();
    // A negative index means the query has no such column, and the cell stays as AddRow left it.
    for (std::size_t i = 0; i < map.size(); ++i)
      if (map[i] >= 0) packet.SetAt(row, i, ToJsonValue(std::move(r[static_cast<std::size_t>(map[i])]), text[i]));
  }
}

}  // namespace srv
