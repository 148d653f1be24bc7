/*
 * Converts text between CP1252 and UTF-8 in both directions through one 32-entry table. Towards
 * UTF-8, ASCII runs are copied whole and each high byte becomes a code point that is then encoded.
 * The other way, each sequence is decoded to a code point, kept if it lies in 0x80-0xFF and
 * otherwise searched for in the table, with '?' when nothing matches.
 */
#include "platform/latin1.h"

#include <cstdint>
#include <cstring>

#include "platform/file_decoding.h"

namespace plat {

namespace {

// CP1252's 0x80-0x9F; the five bytes it leaves undefined keep their C1 code points.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes reach the table's largest value: 0x2122 gives E2 84 A2. ASCII must not come here,
// since it would get two bytes.
void AppendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

}  // namespace

std::optional<char> Cp1252ByteOf(char32_t cp) {
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

void AppendLatin1AsUtf8(std::string& out, std::string_view in) {
  out.reserve(out.size() + in.size());
  // Bank files are nearly all ASCII: copy each run of it at once, eight bytes checked a step.
  const std::size_t n = in.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t run = i;
    for (std::uint64_t w; run + 8 <= n; run += 8) {
      std::memcpy(&w, in.data() + run, 8);
      if (w & 0x8080808080808080ULL) break;
    }
    while (run < n && static_cast<unsigned char>(in[run]) < 0x80) ++run;
    out.append(in.data() + i, run - i);
    if (run == n) break;
    const auto c = static_cast<unsigned char>(in[run]);
    if (c < 0xA0) AppendCodePoint(out, kCp1252High[c - 0x80]);
    else AppendCodePoint(out, c);
    i = run + 1;
  }
}

// The result views either in or scratch, so it lasts only while that one stays unchanged.
std::string_view Latin1AsUtf8(std::string_view in, std::string& scratch) {
  if (!HasHighByte(in)) return in;
  scratch.clear();
  AppendLatin1AsUtf8(scratch, in);
  return scratch;
}

std::string Latin1ToUtf8(std::string_view in) {
  std::string out;
  AppendLatin1AsUtf8(out, in);
  return out;
}

std::string Utf8ToLatin1(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // The mask keeps the lead byte's payload: E2 has len 3, and 0x0F leaves 2.
    char32_t cp = len == 1 ? 0xFFFD : c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
      auto d = i + k < in.size() ? static_cast<unsigned char>(in[i + k]) : 0;
      if ((d & 0xC0) != 0x80) {
        // Resumes at the byte that broke the sequence, so C3 41 gives "?A".
        cp = 0xFFFD, len = k;
        break;
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    // The lower bound turns overlong ASCII, such as C1 81, into '?'.
    if (cp >= 0x80 && cp <= 0xFF) out.push_back(static_cast<char>(cp));
    else out.push_back(Cp1252ByteOf(cp).value_or('?'));
    i += len;
  }
  return out;
}

}  // namespace plat
