/*
 * Trims, cuts, pads and measures UTF-8 text, rounds decimals and checks keys typed into number
 * fields. The functions keep no state and return new strings, except AllTrimView, whose result
 * lives only as long as its argument. Cuts step over continuation bytes, so valid text is never
 * split inside a character; positions and counts are code points, except the selection in
 * MaxNumber, which is in bytes.
 */
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace plat {

namespace {
// Bytes of the form 10xxxxxx follow a lead byte, so counting the others counts characters.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

bool EmptyString(std::string_view s) {
  for (unsigned char c : s)
    if (!IsBlank(c)) return false;
  return true;
}

std::string TrimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && IsBlank(static_cast<unsigned char>(s[b]))) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && IsBlank(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(0, e));
}

std::string_view AllTrimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && IsBlank(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string AllTrim(std::string_view s) { return std::string(AllTrimView(s)); }

std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  std::size_t pos = s.size();
  int taken = 0;
  while (pos > 0 && taken < n) {
    // Back over the continuation bytes to the lead byte, so a two-byte letter counts as one taken.
    --pos;
    while (pos > 0 && IsContinuation(static_cast<unsigned char>(s[pos]))) --pos;
    ++taken;
  }
  return std::string(s.substr(pos));
}

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  std::size_t pos = 0;
  int taken = 0;
  while (pos < s.size() && taken < n) {
    ++pos;
    while (pos < s.size() && IsContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
    ++taken;
  }
  return std::string(s.substr(0, pos));
}

std::string Copy(std::string_view s, int start, int count) {
  // Only the start is moved, the count is not shortened: start 0 with count 3 gives characters 1
  // to 3. A start past the end gives an empty text.
  if (start < 1) start = 1;
  if (count <= 0) return {};
  std::size_t pos = 0;
  for (int skipped = 1; skipped < start && pos < s.size(); ++skipped) {
    ++pos;
    while (pos < s.size() && IsContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
  }
  return Left(s.substr(pos), count);
}

std::string Ajusta(std::string_view s, int n) {
  std::string t = AllTrim(s);
  if (t.empty() || n <= 0) return t;
  // Counted in characters, so an accented letter takes one place: "7" to width 3 becomes "007".
  auto len = static_cast<int>(CharCount(t));
  if (len >= n) return t;
  return std::string(static_cast<std::size_t>(n - len), '0') + t;
}

// NaN and infinities come back unchanged, and n is held within 0 to 15. For 1.005 and 2 decimals
// the scaled value is 100.5; adding a half and taking the floor gives 101, hence 1.01.
double RoundDec(double x, int n) {
  if (!std::isfinite(x)) return x;
  if (n < 0) n = 0;
  if (n > 15) n = 15;
  // Shortest text that reads back as x, then decimal rounding on that text: binary
  // values such as 1.005 (stored as 1.00499...) round the way they were written.
  char buf[64];
  *std::to_chars(buf, buf + sizeof buf - 1, x).ptr = '\0';
  long double v = std::strtold(buf, nullptr);
  long double scale = std::pow(10.0L, n);
  long double scaled = v * scale;
  // Guard the representation error of the scaling itself.
  long double r = std::floor(std::fabs(scaled) + 0.5L + 1e-9L);
  // The floor worked on the magnitude; restoring the sign here makes halves round away from zero
  // on both sides.
  if (scaled < 0) r = -r;
  double out = static_cast<double>(r / scale);
  // Turns a negative zero, as from -0.001 at 2 decimals, into a plain one.
  return out == 0.0 ? 0.0 : out;
}

bool MaxNumber(std::string_view text, int intDigits, int decDigits, char key, int selStart,
               int selLength) {
  auto k = static_cast<unsigned char>(key);
  if (k < 0x20) return true;  // backspace, enter and other control keys
  // The decimal separator is the comma; a typed point (the keypad's) stands for it, and
  // points already in the text are thousands separators.
  if (key == '.') key = ',';
  if (key != ',' && !(key >= '0' && key <= '9')) return false;

  // The key is judged by the text it would produce. With one decimal allowed, "4" after "12,3" is
  // refused, but typed over the selected "3" it gives "12,4" and passes.
  std::string t(text);
  if (selStart < 0 || static_cast<std::size_t>(selStart) > t.size())
    selStart = static_cast<int>(t.size());
  if (selLength < 0) selLength = 0;
  std::size_t end = std::min(t.size(), static_cast<std::size_t>(selStart) + static_cast<std::size_t>(selLength));
  t = t.substr(0, static_cast<std::size_t>(selStart)) + key + t.substr(end);

  // Digits count as integer until the first comma and as decimal after it; points and signs use up
  // no digits.
  int commas = 0, ints = 0, decs = 0;
  for (char c : t) {
    if (c == ',') ++commas;
    else if (c >= '0' && c <= '9') (commas ? decs : ints)++;
  }
  if (commas > 1 || (commas == 1 && decDigits == 0)) return false;
  return ints <= intDigits && decs <= decDigits;
}

}  // namespace plat
