#include "platform/amount.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text.h"

namespace plat {

namespace {

// Eight ASCII digits at p as their number, all at once, the first `skip` taken as zeros;
// false when a byte is not a digit.
bool EightDigits(const char* p, std::uint64_t& out, unsigned skip = 0) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL, kZeros = 0x3030303030303030ULL;
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  if (skip > 0) {
    const std::uint64_t skipped = ~0ULL >> (64 - 8 * skip);
    v = (v & ~skipped) | (kZeros & skipped);
  }
  // Each byte 0x30-0x39: high nibble 3, and adding 6 leaves it 3 (no byte carries).
  if ((v & kHigh) != kZeros || ((v + 0x0606060606060606ULL) & kHigh) != kZeros) return false;
  v -= kZeros;  // the first digit in the lowest byte
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  out = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
  return true;
}

}  // namespace

std::optional<std::int64_t> ParseFileCents(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && IsBlank(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return std::nullopt;
  // Eighteen digits always fit in int64; only a longer field is checked for overflow.
  constexpr std::size_t kAlwaysFits = 18;
  const bool mayOverflow = e - b > kAlwaysFits;
  std::int64_t cents = 0;
  if (!mayOverflow && e - b >= 8) {
    std::uint64_t eight;
    for (; e - b >= 8; b += 8) {
      if (!EightDigits(text.data() + b, eight)) return std::nullopt;
      cents = cents * 100000000 + static_cast<std::int64_t>(eight);
    }
    if (const auto rest = static_cast<unsigned>(e - b); rest > 0) {
      // The last eight bytes again, those already read as zeros.
      constexpr std::int64_t kScale[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
      if (!EightDigits(text.data() + e - 8, eight, 8 - rest)) return std::nullopt;
      cents = cents * kScale[rest] + static_cast<std::int64_t>(eight);
    }
    return cents;
  }
  for (std::size_t i = b; i < e; ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (d > 9) return std::nullopt;
    if (mayOverflow && cents > (std::numeric_limits<std::int64_t>::max() - static_cast<int>(d)) / 10)
      return std::nullopt;
    cents = cents * 10 + static_cast<int>(d);
  }
  return cents;
}

std::optional<std::int64_t> ParseTypedCents(std::string_view text, int impliedDecimals) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && IsBlank(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string_view t = text.substr(b, e - b);
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;

  // Digits before the comma, then after; the comma moves the implied point.
  long double big = 0;
  std::int64_t mantissa = 0;
  bool overflow = false;
  int fraction = 0, digits = 0;
  bool comma = false;
  for (char c : t) {
    if (c == ',') {
      if (comma) return std::nullopt;
      comma = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    if (comma) ++fraction;
    int d = c - '0';
    big = big * 10 + d;
    if (!overflow && mantissa > (std::numeric_limits<std::int64_t>::max() - d) / 10) overflow = true;
    if (!overflow) mantissa = mantissa * 10 + d;
  }
  if (digits == 0) return std::nullopt;

  // The value in cents is mantissa / 10^shift with shift = fraction + implied - 2.
  int shift = fraction + impliedDecimals - 2;
  std::int64_t cents;
  // With two implied decimals "123,4" gives mantissa 1234 and shift 1: 1234 / 10 is 123, the
  // remainder 4 doubled stays below 10, and the result is 123. "123,5" gives 124.
  if (!overflow && shift >= 0 && shift <= 18) {
    std::int64_t div = 1;
    for (int i = 0; i < shift; ++i) div *= 10;
    cents = mantissa / div;
    if ((mantissa % div) * 2 >= div && div > 1) ++cents;
  } else {
    // Taken when the digits outgrow int64 or the shift is outside 0..18. A negative shift
    // multiplies: "12" with no implied decimals has shift -2 and gives 1200.
    long double v = big / std::pow(10.0L, shift);
    if (v >= 9.2e18L) return std::nullopt;  // beyond any amount a bank can write
    cents = static_cast<std::int64_t>(std::floor(v + 0.5L));
  }
  return negative ? -cents : cents;
}

std::int64_t DoubleToCents(double value) { return std::llround(value * 100.0); }

}  // namespace plat
