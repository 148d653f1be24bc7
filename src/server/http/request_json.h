#pragma once
// Decoding a request body: JSON nested no deeper than a limit, checked on the bytes before
// any tree is built (copying or printing a tree recurses once per level).
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace srv::http {

inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in the text is nested deeper than maxDepth. Brackets inside
// strings do not count; the text need not be valid JSON.
bool NestingWithin(std::string_view text, int maxDepth);

// The parsed body, or a discarded value when it is not JSON or nests too deep.
nlohmann::json ParseRequestBody(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace srv::http
