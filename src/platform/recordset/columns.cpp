/*
 * Changes the cells of one column: numbers as doubles, texts as 32-bit offsets of length-prefixed
 * entries in a byte arena. Adjacent rows may hold the same offset, so a replaced or erased text
 * becomes garbage only when neither row beside it still holds it. Garbage is merely counted until
 * Compact copies the entries in use to a fresh arena and rewrites the offsets, so an offset read
 * before an append or a Forget may be stale after it. Rows at or past Stored() are null without a
 * cell, and writing a value beyond them first turns the gap into null cells.
 */
#include "platform/recordset/columns.h"

#include <atomic>
#include <bit>
#include <limits>

namespace plat::rs {

namespace {

using detail::kNullBits;
using detail::kNullOffset;
using detail::NullNumber;

// Seven bits of length go in each byte: 127 takes 1, 128 takes 2, 16384 takes 3. It must agree
// with PutEntry, as room and garbage are counted with it.
std::size_t VarintSize(std::size_t n) {
  std::size_t k = 1;
  while (n >= 0x80) {
    n >>= 7;
    ++k;
  }
  return k;
}

// Entry of the arena: the length as a base-128 varint, then the bytes.
char* PutEntry(char* p, std::string_view v) {
  std::size_t n = v.size();
  while (n >= 0x80) {
    *p++ = static_cast<char>((n & 0x7F) | 0x80);
    n >>= 7;
  }
  *p++ = static_cast<char>(n);
  if (!v.empty()) std::memcpy(p, v.data(), v.size());
  return p + v.size();
}

}  // namespace

std::size_t NextBufferShift() {
  // 61 lines, a prime, so that the columns of a set seldom share an offset.
  static std::atomic<unsigned> next{0};
  // Shifts run 0, 64, up to 3840 and start over. Relaxed order is enough, since the counter guards
  // no other data.
  return (next.fetch_add(1, std::memory_order_relaxed) % 61) * 64;
}

uint32_t Column::AppendLongEntry(std::string_view v) {
  std::size_t need = VarintSize(v.size()) + v.size();
  // An offset has to stay below kNullOffset, which marks a null. Compacting may win back enough
  // room, so the limit is tested again before failing.
  if (arena_.size() + need >= kNullOffset) {
    Compact();
    if (arena_.size() + need >= kNullOffset) throw DatabaseError("Limite de memória de um campo texto excedido");
  }
  auto off = static_cast<uint32_t>(arena_.size());
  // The slack is room only, not counted in size(), so that an eight-byte access to a short last
  // entry stays inside the block.
  arena_.GrowFor(need + detail::kArenaSlack);
  PutEntry(arena_.extend(need), v);
  return off;
}

// The length is read from the entry itself, so this must run before any compaction that would move
// it.
void Column::Forget(uint32_t off) {
  if (off == kNullOffset) return;
  std::size_t len = TextAt(off).size();
  garbage_ += VarintSize(len) + len;
  MaybeCompact();
}

void Column::MaybeCompact() {
  // An arena of 10000 bytes waits for more than 5000 of garbage, which spreads the cost of copying
  // over many changes.
  if (garbage_ > 4096 && garbage_ > arena_.size() / 2) Compact();
}

void Column::Compact() {
  PodVec<char> fresh;
  fresh.reserve(arena_.size() - garbage_ + detail::kArenaSlack);
  // Rows that shared an entry share its copy.
  uint32_t lastOld = kNullOffset, lastNew = kNullOffset;
  for (auto& off : offs_) {
    if (off == kNullOffset) continue;
    // Rows ahead still hold old offsets, so the comparison is with the old one. Nulls in between
    // do not reset it.
    if (off == lastOld) {
      off = lastNew;
      continue;
    }
    std::string_view t = TextAt(off);
    auto start = static_cast<uint32_t>(fresh.size());
    PutEntry(fresh.extend(VarintSize(t.size()) + t.size()), t);
    lastOld = off;
    off = lastNew = start;
  }
  fresh.GrowFor(detail::kArenaSlack);
  arena_ = std::move(fresh);
  garbage_ = 0;
}

void Column::WriteOutNulls(std::size_t upTo) {
  // upTo must not be below Stored(), or the subtraction wraps. With 3 cells and upTo 5, two nulls
  // are added.
  std::size_t n = upTo - Stored();
  if (IsString()) std::fill_n(offs_.extend(n), n, kNullOffset);
  else std::fill_n(nums_.extend(n), n, NullNumber());
}

void Column::Reserve(std::size_t rows) {
  if (IsString()) offs_.reserve(rows);
  else nums_.reserve(rows);
}

void Column::PushText(std::size_t row, std::string_view v) {
  if (row > offs_.size()) WriteOutNulls(row);
  offs_.GrowFor(1);  // before the entry, so that a failed allocation leaves no orphan
  offs_.push_back(AppendEntry(v));
}

void Column::Set(std::size_t row, const Cell& c) {
  if (c.null) SetNull(row);
  else if (IsString()) SetText(row, c.text);
  else SetNumber(row, c.num);
}

void Column::SetNull(std::size_t row) {
  if (row >= Stored()) return;
  if (IsString()) {
    uint32_t old = offs_[row];
    // The cell lets go of the entry first, since Forget may compact and would otherwise copy it as
    // still in use.
    offs_[row] = kNullOffset;
    ForgetUnlessShared(row, old);
  } else {
    nums_[row] = NullNumber();
  }
}

void Column::MoveLastTo(std::size_t row, std::size_t last) {
  if (row >= Stored()) return;  // a null among nulls
  // A last row past the cells is a null that goes in among them.
  bool lastStored = last < Stored();
  if (IsString()) {
    uint32_t v = kNullOffset;
    // Taking the last cell out first leaves room for the insert, which then cannot allocate. Cells
    // 10, 20, 30 with row 1 and last 2 become 10, 30, 20.
    if (lastStored) v = offs_[offs_.size() - 1], offs_.erase(offs_.size() - 1);
    offs_.insert(row, v);
  } else {
    double v = NullNumber();
    if (lastStored) v = nums_[nums_.size() - 1], nums_.erase(nums_.size() - 1);
    nums_.insert(row, v);
  }
}

void Column::RoomToMoveLastTo(std::size_t row, std::size_t last) {
  if (row >= Stored() || last < Stored()) return;  // nothing moves, or a move within the cells
  if (IsString())
    offs_.GrowFor(1);
  else
    nums_.GrowFor(1);
}

void Column::Erase(std::size_t row) {
  if (row >= Stored()) return;
  if (IsString()) {
    uint32_t old = offs_[row];
    offs_[row] = kNullOffset;
    ForgetUnlessShared(row, old);
    // Removed only now, because the sharing test looks at the cells on both sides of `row`.
    offs_.erase(row);
  } else {
    nums_.erase(row);
  }
}

void Column::Read(std::size_t row, Cell& out) const {
  out.null = IsNull(row);
  if (out.null) {
    out.num = 0;
    out.text.clear();
  } else if (IsString()) {
    out.text.assign(Text(row));
  } else {
    out.num = nums_[row];
  }
}

void Column::Clear() {
  nums_.release();
  offs_.release();
  arena_.release();
  garbage_ = 0;
}

std::size_t Column::MemoryUsage() const {
  return nums_.capacity() * sizeof(double) + offs_.capacity() * sizeof(uint32_t) + arena_.capacity();
}

}  // namespace plat::rs
