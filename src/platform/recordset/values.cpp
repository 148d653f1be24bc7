// Conversions between cell values and text.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/recordset/columns.h"
#include "platform/text.h"

namespace plat::rs {

// Converts cell values to text and back, and measures and compares UTF-8 text. Numbers have a
// plain form, FormatShortest, which reads back as the same value, and a display form,
// FormatFloatPattern, which splits a pattern into sections, parses the one that fits the sign and
// fills it with the rounded value. Display output and dates use Brazilian notation, while
// ParseNumber takes either decimal separator. Utf8Cut returns a byte length, or npos for malformed
// text, and treats a limit of zero or less as no limit. The functions share no state.
std::size_t Utf8Cut(std::string_view s, int maxChars) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t n = s.size(), i = 0;
  // Plain ASCII that fits: the usual case of bank files.
  if (maxChars <= 0 || n <= static_cast<std::size_t>(maxChars)) {
    // Tests eight bytes at once for a high bit; memcpy allows any alignment. The byte loop after
    // it finds the exact place where ASCII ends.
    for (uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ULL) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    if (i == n) return n;
  }
  // What was scanned so far is ASCII, one character per byte, so the general loop can go on from
  // there.
  long chars = static_cast<long>(i);
  while (i < n && (maxChars <= 0 || chars < maxChars)) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      ++chars;
      continue;
    }
    std::size_t len;
    uint32_t cp;
    // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF. These and a
    // stray continuation byte end in npos.
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
    else return std::string_view::npos;
    // A sequence broken off at the end of the text is an error, not a place to cut.
    if (i + len > n) return std::string_view::npos;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return std::string_view::npos;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return std::string_view::npos;
    i += len;
    ++chars;
  }
  // The cut falls between characters: "ação" with a limit of 2 gives 3, one byte for "a" and two
  // for "ç". Bytes past the cut have not been checked.
  return i;
}

std::string FormatShortest(double v) {
  if (v == 0) return "0";  // also -0
  char buf[32];
  // Without a precision to_chars writes the fewest digits that read back as v, at most 24
  // characters for a double.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FormatDateText(double v) {
  DateParts p = DecodeDateTime(v);
  char buf[40];
  // A value at exact midnight shows the date alone. Milliseconds are not printed but still bring
  // out the time part.
  if (p.hour || p.minute || p.second || p.msec)
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute,
                  p.second);
  else
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
  return buf;
}

std::optional<double> ParseNumber(std::string_view s) {
  while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // Each input character puts at most one into buf, so this limit keeps the writes below inside
  // its 72 bytes.
  if (s.empty() || s.size() > 64) return std::nullopt;
  char buf[72];
  std::size_t n = 0, i = 0;
  if (s[i] == '+' || s[i] == '-') {
    if (s[i] == '-') buf[n++] = '-';  // from_chars takes no plus sign
    ++i;
  }
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') buf[n++] = s[i++], ++digits;
  // One separator at most, and no grouping: " -1,50 " gives -1.5, but "1.234,5" stops at the comma
  // and is refused.
  if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
    buf[n++] = '.';
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') buf[n++] = s[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    buf[n++] = 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf[n++] = s[i++];
    std::size_t expDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') buf[n++] = s[i++], ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(buf, buf + n, v);
  // Refuses values out of range for a double, such as "1e999".
  if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

// What ParseSection finds in a section. For "R$ #,##0.00" that is prefix "R$ ", one integer zero,
// two decimals both required, and thousands on.
struct NumberSection {
  std::string prefix, suffix;
  int intZeros = 0;  // minimum integer digits
  int minDec = 0, maxDec = 0;
  bool thousands = false;
  bool hasDigits = false;
};

// One ';'-separated section of a Delphi float format.
NumberSection ParseSection(std::string_view sec) {
  NumberSection out;
  bool afterPoint = false, seenDigit = false;
  // Text after a digit is held back, since it is a suffix only if no further digit or point
  // follows. Literals in between are dropped.
  std::string pendingLiteral;
  for (std::size_t i = 0; i < sec.size(); ++i) {
    char c = sec[i];
    if (c == '"' || c == '\'') {
      std::size_t end = sec.find(c, i + 1);
      // An unclosed quote takes the rest of the section.
      if (end == std::string_view::npos) end = sec.size();
      (seenDigit ? pendingLiteral : out.prefix).append(sec.substr(i + 1, end - i - 1));
      i = end;
      continue;
    }
    if (c == '0' || c == '#') {
      seenDigit = true;
      out.hasDigits = true;
      pendingLiteral.clear();
      if (afterPoint) {
        ++out.maxDec;
        // A zero makes the places before it required too: "0.0##" needs 1 decimal and allows 3,
        // "0.0#0" needs all 3.
        if (c == '0') out.minDec = out.maxDec;
      } else if (c == '0') {
        ++out.intZeros;
      }
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
      seenDigit = true;
      pendingLiteral.clear();
    } else if (c == ',' && !afterPoint) {
      out.thousands = true;
    } else {
      (seenDigit ? pendingLiteral : out.prefix) += c;
    }
  }
  out.suffix = pendingLiteral;
  return out;
}

// A ';' inside quotes does not split. The result has at least one section, so FormatFloatPattern
// may read the first unchecked.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(pattern.substr(start));
  return out;
}

}  // namespace

std::string FormatFloatPattern(std::string_view pattern, double v) {
  auto sections = SplitSections(pattern);
  std::string_view sec = sections[0];
  bool useOwnSign = false;
  if (v < 0 && sections.size() > 1 && !sections[1].empty()) {
    sec = sections[1];
    useOwnSign = true;
  }
  NumberSection f = ParseSection(sec);
  // Rounded on the decimal representation, like the platform's format routine.
  double a = RoundDec(std::fabs(v), f.maxDec);
  // Tested after rounding, so with "0.00;(0.00);zero" the value -0.001 takes the third section.
  if (a == 0 && sections.size() > 2 && !sections[2].empty()) {
    f = ParseSection(sections[2]);
    useOwnSign = true;
  }
  if (!f.hasDigits) return f.prefix + f.suffix;

  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", f.maxDec, a);
  std::string_view text = buf;
  std::size_t point = text.find('.');
  std::string intPart(text.substr(0, point));
  std::string dec = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));
  while (static_cast<int>(dec.size()) > f.minDec && dec.back() == '0') dec.pop_back();
  // Without a '0' before the point, 0.5 under "#.00" shows as ",50".
  if (intPart == "0" && f.intZeros == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < f.intZeros) intPart.insert(intPart.begin(), '0');
  if (f.thousands && intPart.size() > 3) {
    std::string grouped;
    std::size_t lead = intPart.size() % 3;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
      // The first group takes the remainder: 1234567 has lead 1, so points go in before positions
      // 1 and 4, giving 1.234.567.
      if (i && (i % 3) == lead % 3) grouped += '.';
      grouped += intPart[i];
    }
    intPart = grouped;
  }
  std::string out;
  // A negative value that rounds to zero loses its sign: -0.004 under "0.00" is "0,00". A section
  // chosen for negatives carries its own marks.
  if (v < 0 && a != 0 && !useOwnSign) out += '-';
  out += f.prefix;
  out += intPart;
  if (!dec.empty()) out += ',' + dec;
  out += f.suffix;
  return out;
}

namespace {
inline unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
// Second byte of a Latin-1 letter U+00C0..U+00DE (not the multiplication sign) in UTF-8.
inline unsigned char FoldLatin1Tail(unsigned char c) { return c >= 0x80 && c <= 0x9E && c != 0x97 ? c + 0x20 : c; }
}  // namespace

bool EqualsFolded(std::string_view a, std::string_view b) {
  // Folding keeps byte lengths, so strings of different sizes never match.
  if (a.size() != b.size()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(a.data());
  const auto* q = reinterpret_cast<const unsigned char*>(b.data());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Accented letters differ in their second byte: É is C3 89 and é is C3 A9, which fold to the
    // same A9. Both bytes are consumed together.
    if (p[i] == 0xC3 && q[i] == 0xC3 && i + 1 < a.size()) {
      if (FoldLatin1Tail(p[i + 1]) != FoldLatin1Tail(q[i + 1])) return false;
      ++i;
    } else if (FoldAscii(p[i]) != FoldAscii(q[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace plat::rs
