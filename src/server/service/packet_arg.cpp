/*
 * Gathers a packet's rows into columns one at a time, leaving the check against the real fields to
 * Take.
 */
#include "server/service/packet_arg.h"

#include <algorithm>

namespace srv {

namespace {
bool IsCell(const nlohmann::json& c) { return c.is_null() || c.is_string() || c.is_number(); }
}  // namespace

void StreamedRows::Add(nlohmann::json&& row, std::size_t maxRows) {
  ++count_;
  // Counting goes on after the limit or a bad row, so that ParseFrom can report the full total.
  if (firstBad_ || count_ > maxRows) return;
  if (count_ == 1 && row.is_array()) cells_ = Packet(std::vector<PacketField>(row.size()));
  const bool fits = row.is_array() && row.size() == cells_.fields().size() &&
                    std::all_of(row.begin(), row.end(), IsCell);
  if (!fits) {
    firstBad_ = std::move(row);
    return;
  }
  const std::size_t r = cells_.AddRow();
  for (std::size_t i = 0; i < row.size(); ++i) {
    auto& c = row[i];
    // The fields have no size: nothing is cut.
    if (c.is_string())
      cells_.SetTextAt(r, i, std::move(c.get_ref<std::string&>()));
    else if (!c.is_null())
      cells_.SetAt(r, i, c);
  }
}

// Uses the argument up: its rows move into the packet, so it can be taken once.
Packet PacketArg::Take(std::size_t maxRows) {
  if (!rows) return Packet::Parse(std::move(tree), maxRows);
  return Packet::ParseStreamed(tree, *rows, maxRows);
}

}  // namespace srv
