#pragma once
// JSON text written straight into one buffer and handed to the stream in large blocks:
// for documents of a million rows, where a tree or a write per value would cost more than
// the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace json {

// The put functions store whole words and blocks: a piece may write up to this many bytes
// past its end, which the next piece overwrites. Every room the writer hands out has them.
inline constexpr std::size_t kSlack = 128;
inline constexpr std::size_t kNumberMax = 40;
constexpr std::size_t QuotedMax(std::size_t n) { return n * 6 + 2; }  // every byte as \u00XX

// A short text that is JSON already (a key, a cell written before) kept in fixed blocks,
// so that putting it is a few stores instead of a copy of its bytes.
class Block {
 public:
  static constexpr std::size_t kInline = kSlack;

  Block() = default;
  explicit Block(std::string_view text) { Keep(text.data(), text.data() + text.size()); }
  std::size_t size() const { return size_; }
  char* Put(char* p) const {
    if (size_ <= 32)
      std::memcpy(p, bytes_, 32);
    else if (size_ <= 64)
      std::memcpy(p, bytes_, 64);
    else
      return PutLonger(p);
    return p + size_;
  }
  // What [from, to) holds, when it fits the inline bytes; from + kInline must be readable
  // (a writer's room and its slack). Says whether it did.
  bool KeepFromRoom(const char* from, const char* to) {
    if (static_cast<std::size_t>(to - from) > kInline) return false;
    size_ = static_cast<std::size_t>(to - from);
    if (size_ <= 32)
      std::memcpy(bytes_, from, 32);
    else if (size_ <= 64)
      std::memcpy(bytes_, from, 64);
    else
      std::memcpy(bytes_, from, kInline);
    return true;
  }

 private:
  void Keep(const char* from, const char* to) {
    size_ = static_cast<std::size_t>(to - from);
    if (size_ <= kInline)
      std::memcpy(bytes_, from, size_);
    else
      long_.assign(from, size_);
  }
  char* PutLonger(char* p) const {
    if (size_ <= kInline)
      std::memcpy(p, bytes_, kInline);
    else
      std::memcpy(p, long_.data(), size_);
    return p + size_;
  }

  alignas(16) char bytes_[kInline] = {};
  std::size_t size_ = 0;
  std::string long_;
};

namespace detail {
inline std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline std::uint32_t Load4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
inline bool EscapesByte(unsigned char c) { return (c < 0x20) | (c == '"') | (c == '\\'); }
#if defined(__SSE2__)
using Bytes16 = __m128i;
inline Bytes16 Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline Bytes16 Join(std::uint64_t lo, std::uint64_t hi) {
  return _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
}
inline bool Escapes(Bytes16 v) {
  const __m128i control = _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(0x1F)), _mm_setzero_si128());
  const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
  const __m128i slash = _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'));
  return _mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, slash))) != 0;
}
#else
// Two words, each tested as a whole: a borrow only runs on past a byte that matched, and
// bytes >= 0x80 never match.
struct Bytes16 {
  std::uint64_t lo, hi;
};
inline Bytes16 Load16(const char* p) { return {Load8(p), Load8(p + 8)}; }
inline Bytes16 Join(std::uint64_t lo, std::uint64_t hi) { return {lo, hi}; }
inline std::uint64_t Escapes(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  const std::uint64_t quote = w ^ (kOnes * '"'), slash = w ^ (kOnes * '\\');
  return (((w - kOnes * 0x20) & ~w) | ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash)) & kHigh;
}
inline bool Escapes(Bytes16 v) { return (Escapes(v.lo) | Escapes(v.hi)) != 0; }
#endif
char* PutEscaped(char* p, std::string_view s);  // the rare string that needs escapes
char* PutLong(char* p, std::string_view s);     // past 32 bytes
}  // namespace detail

// A string, quoted: quotes, backslashes and control bytes escaped (\u00XX); other bytes as
// they are, so UTF-8 stays UTF-8. Room: QuotedMax(s.size()) + kSlack.
inline char* PutString(char* p, std::string_view s) {
  using namespace detail;
  const char* b = s.data();
  const std::size_t n = s.size();
  // Up to 32 bytes, read and written as two overlapping pieces from each end, never past them.
  if (n >= 8) {
    if (n > 16) {
      if (n > 32) return PutLong(p, s);
      const Bytes16 head = Load16(b), tail = Load16(b + n - 16);
      if (Escapes(head) || Escapes(tail)) return PutEscaped(p, s);
      std::memcpy(p + 1, b, 16);
      std::memcpy(p + 1 + n - 16, b + n - 16, 16);
    } else {
      const std::uint64_t head = Load8(b), tail = Load8(b + n - 8);
      if (Escapes(Join(head, tail))) return PutEscaped(p, s);
      std::memcpy(p + 1, &head, 8), std::memcpy(p + 1 + n - 8, &tail, 8);
    }
  } else if (n >= 4) {
    const std::uint32_t head = Load4(b), tail = Load4(b + n - 4);
    const std::uint64_t both = head | std::uint64_t{tail} << 32;
    if (Escapes(Join(both, both))) return PutEscaped(p, s);
    std::memcpy(p + 1, &head, 4), std::memcpy(p + 1 + n - 4, &tail, 4);
  } else if (n > 0) {
    const char c0 = b[0], c1 = b[n / 2], c2 = b[n - 1];
    if (EscapesByte(static_cast<unsigned char>(c0)) | EscapesByte(static_cast<unsigned char>(c1)) |
        EscapesByte(static_cast<unsigned char>(c2)))
      return PutEscaped(p, s);
    p[1] = c0, p[1 + n / 2] = c1, p[n] = c2;
  }
  p[0] = '"';
  p[n + 1] = '"';
  return p + n + 2;
}

// A float column's number: the shortest text that reads back the same, with a point
// when it would look like an integer ("0.0", "12.0"); "1e+05" stays as it is.
// Room: kNumberMax + kSlack.
char* PutNumber(char* p, double d);

inline char* PutNull(char* p) {
  std::memcpy(p, "null", 4);
  return p + 4;
}

}  // namespace json

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out);
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  // Whatever was not flushed is lost: a writer that failed half-way writes no more.
  ~JsonWriter() = default;

  // Room for at most `most` bytes (and the slack the put functions use): written through
  // the pointer with the json:: put functions, then handed back with Commit.
  char* Reserve(std::size_t most) {
    if (used_ + most + json::kSlack > capacity_) MakeRoom(most + json::kSlack);
    return buf_.get() + used_;
  }
  void Commit(char* end) { used_ = static_cast<std::size_t>(end - buf_.get()); }

  // Text that is JSON already (punctuation, keys made with Quoted).
  void Raw(std::string_view text) { std::memcpy(Reserve(text.size()), text.data(), text.size()), used_ += text.size(); }
  void Raw(char c) { *Reserve(1) = c, ++used_; }
  void String(std::string_view s) { Commit(json::PutString(Reserve(json::QuotedMax(s.size())), s)); }
  void Number(double d) { Commit(json::PutNumber(Reserve(json::kNumberMax), d)); }
  void Null() { Commit(json::PutNull(Reserve(4))); }
  // Everything written so far goes to the stream.
  void Flush();

 private:
  void MakeRoom(std::size_t n);

  std::ostream& out_;
  std::unique_ptr<char[]> buf_;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

// The same texts as strings, for small documents and tests.
std::string JsonQuoted(std::string_view s);
std::string JsonNumber(double d);

}  // namespace plat
