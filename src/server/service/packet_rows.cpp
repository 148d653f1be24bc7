/*
 * Fills packets from database results, the kind of the field deciding whether a value is stored as
 * text or number. AppendRows takes rows already loaded, while AppendQueryAtMost reads them from a
 * running query and refuses more than its limit. Both start from the nulls AddRow makes, so a NULL
 * needs no write.
 */
#include "server/service/packet_rows.h"

#include <stdexcept>

#include "server/db/typed_query.h"
#include "server/service/limits.h"

namespace srv {

namespace {

bool IsText(const PacketField& f) { return f.kind == "string"; }

void SetCell(Packet& packet, std::size_t row, std::size_t col, db::Value&& v, bool text) {
  // Leaves the cell as it was, which is null only if nothing has been stored there since AddRow.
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
    // Looked up once for all the rows; a negative index marks a field they have no column for.
    map.push_back(rows.Col(f.name));
    text.push_back(IsText(f));
  }
  for (auto& r : rows.rows) {
    std::size_t row = packet.AddRow();
    for (std::size_t i = 0; i < map.size(); ++i)
      if (map[i] >= 0) SetCell(packet, row, i, std::move(r[static_cast<std::size_t>(map[i])]), text[i]);
  }
}

void SetCell(Packet& packet, std::size_t row, std::size_t col, db::Value v) {
  SetCell(packet, row, col, std::move(v), IsText(packet.fields().at(col)));
}

void AppendQueryAtMost(Packet& packet, soci::session& s, const std::string& sql, const db::Params& params,
                       const std::vector<std::string_view>& columns, std::size_t limit, const std::string& what,
                       const std::string& advice) {
  std::vector<std::size_t> field;
  std::vector<db::TypedQuery::Kind> kinds;
  for (auto name : columns) {
    const int f = packet.Col(name);
    if (f < 0) throw std::logic_error("coluna fora do pacote: " + std::string(name));
    field.push_back(static_cast<std::size_t>(f));
    kinds.push_back(IsText(packet.fields()[field.back()]) ? db::TypedQuery::Kind::Text : db::TypedQuery::Kind::Number);
  }
  // Asks for one row more than allowed so that an excess shows: with a limit of 100 the query may
  // return 101, and the last one throws. The 100 rows before it are then already in the packet.
  db::TypedQuery q(s, sql + " LIMIT " + std::to_string(limit + 1), params, kinds);
  std::size_t count = 0;
  while (q.Next()) {
    if (++count > limit) throw TooManyRows(limit, what, advice);
    const std::size_t row = packet.AddRow();
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (q.IsNull(i)) continue;
      if (kinds[i] == db::TypedQuery::Kind::Text)
        packet.SetTextAt(row, field[i], std::move(q.Text(i)));
      else
        packet.SetNumAt(row, field[i], q.Number(i));
    }
  }
}

}  // namespace srv
