#pragma once
// Decoding a request body {"args": [...], ...} straight into its arguments, event by event:
// no tree of the whole request is built, nothing nests deeper than a limit (copying or
// freeing a value recurses once per level), and the values of other keys are checked as
// JSON but not kept.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/service/packet_arg.h"

namespace srv::http {

inline constexpr int kMaxJsonDepth = 64;

struct DecodedRequest {
  enum class Status { Ok, NotJson, ArgsNotList };
  Status status = Status::Ok;
  std::vector<nlohmann::json> args;  // none when "args" is absent
  std::unique_ptr<StreamedRows> rows;  // of the packet argument, when it is an object
};

struct StreamedPacket {
  std::size_t arg;      // the argument whose rows are streamed out of its tree
  std::size_t maxRows;  // more rows than this are counted, not kept
};

// NotJson for a text that is not JSON, not an object, or nests deeper than maxDepth;
// ArgsNotList when "args" is there but not an array. The argument at hollowArg, when it is
// an object, is decoded as an empty one: its content is not read by the method.
// With packet, that argument's rows go into rows as they are read, not into its tree.
DecodedRequest DecodeRequest(std::string_view text, std::optional<std::size_t> hollowArg = std::nullopt,
                             int maxDepth = kMaxJsonDepth, std::optional<StreamedPacket> packet = std::nullopt);

}  // namespace srv::http
