#include "server/http/packet_text.h"

namespace srv::http {

namespace {

// Printable ASCII other than a quote or a backslash is written as it is: most cells.
bool Plain(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  return true;
}

// Room for the rows' text, so that a long packet is written without moving it as it grows.
std::size_t RowsTextSize(const Packet& p) {
  const std::size_t cols = p.fields().size();
  std::size_t size = 3 * p.RowCount();
  for (std::size_t r = 0; r < p.RowCount(); ++r)
    for (std::size_t c = 0; c < cols; ++c) size += p.IsTextAt(r, c) ? p.TextAt(r, c).size() + 3 : 25;
  return size;
}

}  // namespace

void WritePacket(const Packet& p, std::string& out) {
  using json = nlohmann::json;
  nlohmann::detail::serializer<json> s(nlohmann::detail::output_adapter<char>(out), ' ', json::error_handler_t::replace);
  // The members in the order of the tree's keys.
  out += "{\"fields\":";
  s.dump(p.FieldsJson(), false, false, 0);
  out += ",\"format\":\"cnab-recordset\",\"rows\":[";
  out.reserve(out.size() + RowsTextSize(p) + 16);
  json text = std::string();  // one value for every text cell: its buffer is reused
  const std::size_t cols = p.fields().size();
  for (std::size_t r = 0; r < p.RowCount(); ++r) {
    if (r > 0) out += ',';
    out += '[';
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0) out += ',';
      if (p.IsTextAt(r, c)) {
        const std::string& cell = p.TextAt(r, c);
        if (Plain(cell)) {
          out += '"';
          out += cell;
          out += '"';
        } else {
          text.get_ref<std::string&>().assign(cell);
          s.dump(text, false, false, 0);
        }
      } else if (p.IsNumberAt(r, c)) {
        s.dump(p.CellJson(r, c), false, false, 0);
      } else {
        out += "null";
      }
    }
    out += ']';
  }
  out += "],\"version\":1}";
}

}  // namespace srv::http
