#include "platform/file_decoding.h"

#include "platform/latin1.h"

namespace plat {

namespace {

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when none starts there.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t len;
  if (c < 0x80) len = 1, cp = c;
  else if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
  else return 0;
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

}  // namespace

bool LooksLikeUtf8(std::string_view s) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    const std::size_t len = SequenceAt(s, i, cp);
    if (len == 0) return false;
    beyondAscii = beyondAscii || len > 1;
    i += len;
  }
  return beyondAscii;
}

void AppendUtf8AsCp1252(std::string& out, std::string_view s) {
  out.reserve(out.size() + s.size());
  for (std::size_t i = 0; i < s.size();) {
    // Runs of ASCII, most of any line, go over whole.
    std::size_t run = i;
    while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) ++run;
    out.append(s.data() + i, run - i);
    if ((i = run) == s.size()) break;
    char32_t cp;
    const std::size_t len = SequenceAt(s, i, cp);
    if (len == 0) {
      out.push_back(s[i++]);
      continue;
    }
    if (cp <= 0xFF) out.push_back(static_cast<char>(cp));
    else out.push_back(Cp1252ByteOf(cp).value_or('?'));
    i += len;
  }
}

std::string_view FileDecoding::DropByteOrderMark(std::string_view raw) {
  if (raw.substr(0, 3) != "\xEF\xBB\xBF") return raw;
  mode_ = Mode::Utf8;  // the file says what it is
  return raw.substr(3);
}

std::string_view FileDecoding::Decode(std::string_view raw) {
  if (mode_ == Mode::Undecided) mode_ = LooksLikeUtf8(raw) ? Mode::Utf8 : Mode::SingleByte;
  if (mode_ == Mode::SingleByte) return raw;
  buf_.clear();
  AppendUtf8AsCp1252(buf_, raw);
  decoded_ = decoded_ || buf_.size() != raw.size();
  return buf_;
}

}  // namespace plat
