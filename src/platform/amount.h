#pragma once
// Amounts from return files: digit texts with implied decimals, read as integers so no
// binary floating point touches them on the way in.
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

// An amount field of a return file: an unsigned digit string with 2 implied decimals,
// blanks around allowed. A sign, a comma, a point or any other byte makes it not a
// number (nullopt), as does a value beyond int64 cents.
std::optional<std::int64_t> ParseFileCents(std::string_view text);

// A number as an operator types it ("12", " 12 ", "-12", "123,4": blanks around, a sign,
// the comma as decimal separator) divided by 10^impliedDecimals and rounded half away
// from zero to whole cents. nullopt when the text is not a number. Never for file fields.
std::optional<std::int64_t> ParseTypedCents(std::string_view text, int impliedDecimals = 2);

inline double CentsToDouble(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }
// Nearest whole cents of a stored amount.
std::int64_t DoubleToCents(double value);

}  // namespace plat
