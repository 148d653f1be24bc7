#pragma once
// Checks on the bytes of a return file's fields, inline: a read makes several on every line,
// and a field is a few bytes, so a call would cost more than the check.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/amount.h"
#include "platform/text.h"

namespace layouts {

// No byte above 0x7F: the text is already UTF-8.
inline bool IsAscii(std::string_view s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  constexpr std::uint64_t kHigh8 = 0x8080808080808080ull;
  constexpr std::uint32_t kHigh4 = 0x80808080u;
  if (n >= 8) {
    // Whole words, the last one overlapping the one before it.
    std::uint64_t any = 0, w;
    for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(&w, p + i, 8), any |= w;
    std::memcpy(&w, p + n - 8, 8);
    return ((any | w) & kHigh8) == 0;
  }
  if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return ((a | b) & kHigh4) == 0;
  }
  unsigned char any = 0;
  for (std::size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
  return any < 0x80;
}

// plat::EmptyString: nothing but blanks, or nothing.
inline bool AllBlank(std::string_view s) {
  for (char c : s)
    if (!plat::IsBlank(static_cast<unsigned char>(c))) return false;
  return true;
}

// The text without the blanks (plat::IsBlank) at either end.
inline std::string_view TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && plat::IsBlank(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && plat::IsBlank(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

namespace detail {

inline bool EightDigits(std::uint64_t w) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ull, kZeros = 0x3030303030303030ull;
  return (w & kHighNibbles) == kZeros && ((w + 0x0606060606060606ull) & kHighNibbles) == kZeros;
}

// Eight ASCII digits, the first byte the most significant.
inline std::uint64_t EightDigitsValue(std::uint64_t w) {
  w -= 0x3030303030303030ull;
  w = w * 10 + (w >> 8);
  return (((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
          (((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
}

}  // namespace detail

// plat::ParseFileCents, with the amounts' usual form (9 to 16 digits, no blanks) read
// here in two words; anything else is left to it.
inline std::optional<std::int64_t> FileCents(std::string_view s) {
  const std::size_t n = s.size();
  if (n < 9 || n > 16) return plat::ParseFileCents(s);
  std::uint64_t head, tail;
  std::memcpy(&head, s.data(), 8);
  std::memcpy(&tail, s.data() + n - 8, 8);
  // The n - 8 digits before the last eight, with zeros in front: bytes are in text order.
  const unsigned shift = static_cast<unsigned>(16 - n) * 8;
  head = shift == 0 ? head : (head << shift) | (0x3030303030303030ull >> (64 - shift));
  if (!detail::EightDigits(head) || !detail::EightDigits(tail)) return plat::ParseFileCents(s);
  return static_cast<std::int64_t>(detail::EightDigitsValue(head) * 100000000ull + detail::EightDigitsValue(tail));
}

}  // namespace layouts
