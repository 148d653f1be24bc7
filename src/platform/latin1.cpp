#include "platform/latin1.h"

#include <cstdint>
#include <cstring>

namespace plat {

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
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    i = run + 1;
  }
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
    if ((c == 0xC2 || c == 0xC3) && i + 1 < in.size() && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
      out.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3F)));
    } else {
      out.push_back('?');
    }
    i += len;
  }
  return out;
}

}  // namespace plat
