#pragma once
// House string and number helpers. Strings are UTF-8; "blank" means a byte <= 0x20,
// so trimming never cuts into a multi-byte character.
#include <string>
#include <string_view>

namespace plat {

inline constexpr bool IsBlank(unsigned char c) { return c <= 0x20; }

bool EmptyString(std::string_view s);
std::string AllTrim(std::string_view s);
// AllTrim without a copy: a view into s.
std::string_view AllTrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Last n characters (code points) of s; all of s when it is shorter.
std::string Right(std::string_view s, int n);
// First n characters (code points) of s.
std::string Left(std::string_view s, int n);
// Copy of the house library: count characters from the 1-based start; clipped to s.
std::string Copy(std::string_view s, int start, int count);
// Characters of s counted as code points.
std::size_t CharCount(std::string_view s);

// s without outer blanks, right-aligned to width n and filled on the left with zeros.
// A text of n characters or more is returned trimmed, never cut: two different codes
// must not become equal. An empty (or blank) text stays empty.
std::string Ajusta(std::string_view s, int n);

// x rounded half away from zero to n decimals. Works on the decimal representation,
// so 1.005 rounds to 1.01 like a cashier expects.
double RoundDec(double x, int n);

// Key filter of number edits: true when `key` may be typed into `text`, whose selection
// [selStart, selStart + selLength) is replaced, without passing intDigits integer and
// decDigits decimal digits. Digits, one decimal comma (or point) and control keys pass;
// anything else is refused.
bool MaxNumber(std::string_view text, int intDigits, int decDigits, char key,
               int selStart = -1, int selLength = 0);

}  // namespace plat
