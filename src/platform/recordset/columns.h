#pragma once
// Column storage of record sets: one typed vector per field, strings in a byte arena.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordset/recordset.h"

namespace plat::rs {

// Large blocks come from the system page-aligned, so row r of every column would fall in
// the same cache set and the columns of a row, read or written side by side, would evict
// one another. Each buffer starts a cache line further than the last one.
std::size_t NextBufferShift();

// Growable buffer of trivially copyable values. realloc lets large blocks grow by
// remapping pages instead of copying them, which matters for million-row columns.
template <class T>
class PodVec {
 public:
  PodVec() = default;
  PodVec(const PodVec&) = delete;
  PodVec& operator=(const PodVec&) = delete;
  PodVec(PodVec&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_), shift_(o.shift_) {
    o.p_ = nullptr, o.n_ = o.cap_ = 0;
  }
  PodVec& operator=(PodVec&& o) noexcept {
    if (this != &o) {
      std::free(Block());
      p_ = o.p_, n_ = o.n_, cap_ = o.cap_, shift_ = o.shift_;
      o.p_ = nullptr, o.n_ = o.cap_ = 0;
    }
    return *this;
  }
  ~PodVec() { std::free(Block()); }

  std::size_t size() const { return n_; }
  std::size_t capacity() const { return cap_; }
  T* data() { return p_; }
  const T* data() const { return p_; }
  T& operator[](std::size_t i) { return p_[i]; }
  const T& operator[](std::size_t i) const { return p_[i]; }
  T* begin() { return p_; }
  T* end() { return p_ + n_; }

  void reserve(std::size_t cap) {
    if (cap <= cap_) return;
    if (!p_) shift_ = NextBufferShift();
    void* q = std::realloc(Block(), shift_ + cap * sizeof(T));
    if (!q) throw std::bad_alloc();
    p_ = reinterpret_cast<T*>(static_cast<char*>(q) + shift_);
    cap_ = cap;
  }
  // Geometric growth of 1.5: less unused capacity in a large set than doubling.
  void GrowFor(std::size_t extra) {
    if (n_ + extra > cap_) reserve(std::max(n_ + extra, cap_ + cap_ / 2 + 16));
  }
  void push_back(T v) {
    GrowFor(1);
    p_[n_++] = v;
  }
  void push_back_reserved(T v) { p_[n_++] = v; }  // after GrowFor
  T* extend_reserved(std::size_t k) {  // the same for k values
    T* at = p_ + n_;
    n_ += k;
    return at;
  }
  // Room for k more values at the end; returns where they go.
  T* extend(std::size_t k) {
    GrowFor(k);
    T* at = p_ + n_;
    n_ += k;
    return at;
  }
  void insert(std::size_t at, T v) {
    GrowFor(1);
    std::memmove(p_ + at + 1, p_ + at, (n_ - at) * sizeof(T));
    p_[at] = v;
    ++n_;
  }
  void erase(std::size_t at) {
    std::memmove(p_ + at, p_ + at + 1, (n_ - at - 1) * sizeof(T));
    --n_;
  }
  void release() {
    std::free(Block());
    p_ = nullptr;
    n_ = cap_ = 0;
  }

 private:
  void* Block() const { return p_ ? reinterpret_cast<char*>(p_) - shift_ : nullptr; }

  T* p_ = nullptr;
  std::size_t n_ = 0, cap_ = 0;
  std::size_t shift_ = 0;  // bytes before p_ in the block
};

// A text of 1 to 16 bytes held in two words, loaded once with reads that stay inside it:
// checked, compared and copied without a call. Bank files are made of such texts. Up to 7
// bytes sit in order in `lo`; longer ones are the first and the last 8 bytes, which
// overlap. Two texts of the same length are equal when their words are.
struct ShortText {
  static constexpr std::size_t kMax = 16;
  uint64_t lo = 0, hi = 0;
  std::size_t n = 0;

  static bool Fits(std::size_t n) { return n - 1 < kMax; }  // 1..16
  // p holds n bytes, Fits(n).
  [[gnu::always_inline]] static ShortText Load(const char* p, std::size_t n) {
    ShortText t;
    t.n = n;
    if (n >= 8) t.lo = Word<uint64_t>(p), t.hi = Word<uint64_t>(p + n - 8);
    else if (n >= 4) t.lo = Word<uint32_t>(p) | Word<uint32_t>(p + n - 4) << (8 * (n - 4));
    else if (n >= 2) t.lo = Word<uint16_t>(p) | Word<uint16_t>(p + n - 2) << (8 * (n - 2));
    else t.lo = static_cast<unsigned char>(*p);
    return t;
  }
  bool Ascii() const { return ((lo | hi) & 0x8080'8080'8080'8080ULL) == 0; }
  bool Equals(const char* p) const {  // the n bytes at p
    ShortText o = Load(p, n);
    return ((o.lo ^ lo) | (o.hi ^ hi)) == 0;
  }

  // An arena entry: the length byte, then the bytes. Entries of up to 7 bytes are one word
  // with their length, read and written whole: e has 8 bytes to read or write, which the
  // slack of the arena past its last entry guarantees.
  [[gnu::always_inline]] bool EntryEquals(const char* e) const {
    if (n < 8) return ((Word<uint64_t>(e) ^ Short()) & (~0ULL >> (56 - 8 * n))) == 0;
    return static_cast<unsigned char>(*e) == n && Word<uint64_t>(e + 1) == lo && Word<uint64_t>(e + n - 7) == hi;
  }
  [[gnu::always_inline]] void StoreEntry(char* e) const {
    if (n < 8) {
      Put(e, Short());
    } else {
      *e = static_cast<char>(n);
      Put(e + 1, lo), Put(e + n - 7, hi);
    }
  }

 private:
  uint64_t Short() const { return n | lo << 8; }
  template <class W>
  static uint64_t Word(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  static void Put(char* d, uint64_t w) { std::memcpy(d, &w, sizeof w); }
};

inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (ShortText::Fits(a.size())) return ShortText::Load(a.data(), a.size()).Equals(b.data());
  return a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// A value of the buffer of a record being edited.
struct Cell {
  bool null = true;
  double num = 0;
  std::string text;
};

// A column keeps cells only up to the last row given a value; the rows past them are null
// and not stored: the set counts its rows, so a new row costs a column nothing. A working
// set has many columns that its reader never fills. A value past the cells writes the
// nulls out. maxChars is the field's size, the characters a text is cut to (0: no limit).
class Column {
 public:
  explicit Column(FieldKind kind, int maxChars = 0) : kind_(kind), maxChars_(maxChars) {}

  bool IsString() const { return kind_ == FieldKind::String; }
  int MaxChars() const { return maxChars_; }
  // Every row is null and none was ever written: the column holds no cells.
  bool AllNull() const { return Stored() == 0; }

  bool IsNull(std::size_t row) const;
  double Number(std::size_t row) const;          // numeric column, not null
  std::string_view Text(std::size_t row) const;  // string column; "" when null

  // A loaded row, the rows before it given: a number, or a text not shared with the row
  // before (v already checked and cut). A null is nothing to push.
  void PushNumber(std::size_t row, double v) { SetNumber(row, v); }
  void PushText(std::size_t row, std::string_view v);
  void Set(std::size_t row, const Cell& c);
  void SetNull(std::size_t row);
  void SetNumber(std::size_t row, double v);
  void SetText(std::size_t row, std::string_view v);  // v already checked and cut
  // A reader's fill of the row just past the last cell into the room the column has: no
  // call, no allocation. A string column takes the row before's entry for an equal text. False,
  // with nothing changed, when the general way must take it (the wrong kind, no room).
  bool TryAppendNumber(std::size_t row, double v);
  bool TryAppendText(std::size_t row, const ShortText& t);
  // The last row, `last`, goes to `row`; the rest shift down.
  void MoveLastTo(std::size_t row, std::size_t last);
  // The room MoveLastTo may need, taken beforehand: a set moves a row in every column or
  // in none, so whatever can fail happens before the first column moves.
  void RoomToMoveLastTo(std::size_t row, std::size_t last);
  void Erase(std::size_t row);
  void Read(std::size_t row, Cell& out) const;
  void Clear();  // releases the memory too
  void Reserve(std::size_t rows);

  std::size_t MemoryUsage() const;

 private:
  std::string_view TextAt(uint32_t off) const;
  uint32_t AppendEntry(std::string_view v);
  uint32_t AppendLongEntry(std::string_view v);
  void Forget(uint32_t off);  // the entry became garbage; may compact
  // Row `row` no longer holds entry `off`: garbage unless a row beside it still does.
  void ForgetUnlessShared(std::size_t row, uint32_t off);
  void MaybeCompact();
  void Compact();
  std::size_t Stored() const { return IsString() ? offs_.size() : nums_.size(); }
  void WriteOutNulls(std::size_t upTo);  // the counted nulls before row `upTo` become cells

  FieldKind kind_;
  int maxChars_;
  PodVec<double> nums_;
  PodVec<uint32_t> offs_;
  PodVec<char> arena_;
  std::size_t garbage_ = 0;
};

// The hot paths of filling and reading a set, inline.

namespace detail {
// A quiet NaN with a payload of its own, so that no computed NaN passes for a null.
inline constexpr uint64_t kNullBits = 0x7FF8'0000'00DB'0001ULL;
inline constexpr uint32_t kNullOffset = 0xFFFF'FFFFu;
// Room the arena keeps past its last entry, for ShortText's whole-word entries.
inline constexpr std::size_t kArenaSlack = 8;
inline double NullNumber() { return std::bit_cast<double>(kNullBits); }
}  // namespace detail

inline bool Column::IsNull(std::size_t row) const {
  if (IsString()) return row >= offs_.size() || offs_[row] == detail::kNullOffset;
  return row >= nums_.size() || std::bit_cast<uint64_t>(nums_[row]) == detail::kNullBits;
}

inline double Column::Number(std::size_t row) const { return nums_[row]; }

inline std::string_view Column::Text(std::size_t row) const {
  return row < offs_.size() ? TextAt(offs_[row]) : std::string_view();
}

inline std::string_view Column::TextAt(uint32_t off) const {
  if (off == detail::kNullOffset) return {};
  const char* p = arena_.data() + off;
  std::size_t len = static_cast<unsigned char>(*p++);
  if (len & 0x80) {
    len &= 0x7F;
    int shift = 7;
    unsigned char b;
    do {
      b = static_cast<unsigned char>(*p++);
      len |= static_cast<std::size_t>(b & 0x7F) << shift;
      shift += 7;
    } while (b & 0x80);
  }
  return {p, len};
}

inline void Column::SetNumber(std::size_t row, double v) {
  if (row < nums_.size()) {
    nums_[row] = v;
    return;
  }
  if (row > nums_.size()) WriteOutNulls(row);
  nums_.push_back(v);
}

inline uint32_t Column::AppendEntry(std::string_view v) {
  std::size_t at = arena_.size(), end = at + v.size() + 1;
  if (v.size() >= 0x80 || end + detail::kArenaSlack > arena_.capacity() || end >= detail::kNullOffset)
    return AppendLongEntry(v);
  char* p = arena_.extend_reserved(v.size() + 1);
  if (ShortText::Fits(v.size())) {
    ShortText::Load(v.data(), v.size()).StoreEntry(p);
  } else {
    *p = static_cast<char>(v.size());
    std::memcpy(p + 1, v.data(), v.size());
  }
  return static_cast<uint32_t>(at);
}

inline void Column::SetText(std::size_t row, std::string_view v) {
  bool past = row >= offs_.size();
  if (past) {
    if (row > offs_.size()) WriteOutNulls(row);
    offs_.GrowFor(1);  // before the entry, so that a failed allocation leaves no orphan
  }
  // Bank files repeat a column's value row after row (the branch, the situation, the
  // occurrence): the row takes the entry of the row before instead of a copy.
  uint32_t prev = row > 0 ? offs_[row - 1] : detail::kNullOffset;
  uint32_t off = prev != detail::kNullOffset && SameText(TextAt(prev), v) ? prev : AppendEntry(v);
  if (past) {
    offs_.push_back_reserved(off);
    return;
  }
  uint32_t old = offs_[row];  // after AppendEntry, which may compact
  offs_[row] = off;
  if (old != off) ForgetUnlessShared(row, old);
}

[[gnu::always_inline]] inline bool Column::TryAppendNumber(std::size_t row, double v) {
  if (IsString() || row != nums_.size() || row == nums_.capacity()) return false;
  nums_.push_back_reserved(v);
  return true;
}

[[gnu::always_inline]] inline bool Column::TryAppendText(std::size_t row, const ShortText& t) {
  std::size_t n = offs_.size();
  if (row != n || n == offs_.capacity()) return false;
  uint32_t prev = n > 0 ? offs_[n - 1] : detail::kNullOffset;
  if (prev != detail::kNullOffset && t.EntryEquals(arena_.data() + prev)) {
    offs_.push_back_reserved(prev);
    return true;
  }
  std::size_t at = arena_.size(), end = at + t.n + 1;
  if (end + detail::kArenaSlack > arena_.capacity() || end >= detail::kNullOffset) return false;
  t.StoreEntry(arena_.extend_reserved(t.n + 1));
  offs_.push_back_reserved(static_cast<uint32_t>(at));
  return true;
}

inline void Column::ForgetUnlessShared(std::size_t row, uint32_t off) {
  if (off == detail::kNullOffset) return;
  if ((row > 0 && offs_[row - 1] == off) || (row + 1 < offs_.size() && offs_[row + 1] == off)) return;
  Forget(off);
}

// --- text and number helpers shared by fields, filters and packets -------------------

// Byte length of the first maxChars code points of s (all of s when maxChars <= 0), or
// npos when that part is not valid UTF-8.
std::size_t Utf8Cut(std::string_view s, int maxChars);
std::string FormatShortest(double v);
std::string FormatDateText(double v);  // dd/mm/yyyy, " hh:nn:ss" when there is a time
// Point or comma decimal, optional sign and exponent, blanks around; nullopt otherwise.
std::optional<double> ParseNumber(std::string_view s);
// "#,##0.00" and the like, Brazilian separators.
std::string FormatFloatPattern(std::string_view pattern, double v);
// Equality with ASCII and Latin-1 letters folded (UTF-8).
bool EqualsFolded(std::string_view a, std::string_view b);

}  // namespace plat::rs
