#pragma once
// Decoding a request body {"args": [...], ...} straight into its arguments, event by event:
// no tree of the whole request is built, nothing nests deeper than a limit (copying or
// freeing a value recurses once per level), and the values of other keys are checked as
// JSON but not kept.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace srv::http {

inline constexpr int kMaxJsonDepth = 64;

struct DecodedRequest {
  enum class Status { Ok, NotJson, ArgsNotList };
  Status status = Status::Ok;
  std::vector<nlohmann::json> args;  // none when "args" is absent
};

// NotJson for a text that is not JSON, not an object, or nests deeper than maxDepth;
// ArgsNotList when "args" is there but not an array. The argument at hollowArg, when it is
// an object, is decoded as an empty one: its content is not read by the method.
DecodedRequest DecodeRequest(std::string_view text, std::optional<std::size_t> hollowArg = std::nullopt,
                             int maxDepth = kMaxJsonDepth);

}  // namespace srv::http
