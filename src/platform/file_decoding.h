#pragma once
// Turns the lines of a return file into the single-byte text every reader expects: a
// leading UTF-8 byte order mark dropped, and a file written in UTF-8 (whose accents take
// two bytes and shift every later position) decoded back to one byte a character, in
// CP1252. The common file, plain Latin-1/CP1252 without a mark, costs one scan for a byte
// above 0x7F per line until its first such byte tells the encoding.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace plat {

inline bool HasHighByte(std::string_view s) {
  const char* p = s.data();
  std::size_t n = s.size();
#if defined(__SSE2__) || defined(_M_X64)
  const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  __m128i a = _mm_setzero_si128(), b = a;
  for (; n >= 32; p += 32, n -= 32) a = _mm_or_si128(a, load(p)), b = _mm_or_si128(b, load(p + 16));
  for (; n >= 16; p += 16, n -= 16) a = _mm_or_si128(a, load(p));
  if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) return true;
#endif
  std::uint64_t word = 0;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    word |= w;
  }
  for (; n > 0; ++p, --n) word |= static_cast<unsigned char>(*p);
  return (word & 0x8080808080808080ull) != 0;
}

class FileDecoding {
 public:
  // The line as the readers read it; valid until the next call.
  std::string_view Line(std::string_view raw, bool first) {
    if (first) raw = DropByteOrderMark(raw);
    if (mode_ == Mode::SingleByte) return raw;
    if (!HasHighByte(raw)) return raw;
    return Decode(raw);
  }
  // True once a line held UTF-8 characters that were decoded.
  bool DecodedUtf8() const { return decoded_; }

 private:
  enum class Mode { Undecided, SingleByte, Utf8 };
  std::string_view DropByteOrderMark(std::string_view raw);
  std::string_view Decode(std::string_view raw);

  Mode mode_ = Mode::Undecided;
  bool decoded_ = false;
  std::string buf_;
};

// The whole of a text that holds only valid UTF-8 sequences and at least one beyond ASCII.
bool LooksLikeUtf8(std::string_view s);
// A UTF-8 text as CP1252 bytes: Latin-1 characters as themselves, CP1252's letters of
// 0x80-0x9F as their bytes, anything else as '?'; a byte that starts no valid sequence is
// kept as it is.
void AppendUtf8AsCp1252(std::string& out, std::string_view utf8);

}  // namespace plat
