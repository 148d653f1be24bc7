#include "platform/latin1.h"

namespace plat {

void AppendLatin1AsUtf8(std::string& out, std::string_view in) {
  out.reserve(out.size() + in.size());
  for (char ch : in) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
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
