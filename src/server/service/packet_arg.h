#pragma once
// A packet argument as the request decoder hands it over: the packet's rows taken one by one
// as they are read and held by column, the rest of the packet (format, fields) a small tree.
// It is checked only when the method takes it, with the same checks and texts as Parse.
#include <cstddef>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/service/packet.h"

namespace srv {

class StreamedRows {
 public:
  // A new "rows" member: the last one counts.
  void Reset() { *this = StreamedRows(); }
  // One row, in the order of the text. Only rows that may still be valid are kept: from the
  // first that cannot be (its width or a cell that is no text, number nor null) on, the
  // rows are only counted, that one kept as sent for its message.
  void Add(nlohmann::json&& row, std::size_t maxRows);
  std::size_t count() const { return count_; }

 private:
  friend class Packet;
  Packet cells_;                   // fields without names, as wide as the first row
  std::optional<nlohmann::json> firstBad_;
  std::size_t count_ = 0;
};

struct PacketArg {
  PacketArg(nlohmann::json t) : tree(std::move(t)) {}  // NOLINT: a whole tree is an argument too
  PacketArg(nlohmann::json t, std::unique_ptr<StreamedRows> r) : tree(std::move(t)), rows(std::move(r)) {}
  // Throws PacketError as Parse does.
  Packet Take(std::size_t maxRows);

  nlohmann::json tree;                // with its "rows" emptied when they were streamed
  std::unique_ptr<StreamedRows> rows;  // null: the tree holds them
};

}  // namespace srv
