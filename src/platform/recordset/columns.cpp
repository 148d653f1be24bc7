#include "platform/recordset/columns.h"

#include <bit>
#include <cstring>
#include <limits>

namespace plat::rs {

namespace {

// A quiet NaN with a payload of its own, so that no computed NaN passes for a null.
constexpr uint64_t kNullBits = 0x7FF8'0000'00DB'0001ULL;
constexpr uint32_t kNullOffset = std::numeric_limits<uint32_t>::max();

double NullNumber() { return std::bit_cast<double>(kNullBits); }
bool IsNullNumber(double v) { return std::bit_cast<uint64_t>(v) == kNullBits; }

std::size_t VarintSize(std::size_t n) {
  std::size_t k = 1;
  while (n >= 0x80) {
    n >>= 7;
    ++k;
  }
  return k;
}

// Geometric growth of 1.5 keeps the unused capacity of a large set smaller than doubling.
template <class V>
void GrowFor(V& v, std::size_t extra) {
  std::size_t need = v.size() + extra;
  if (need <= v.capacity()) return;
  std::size_t cap = v.capacity();
  v.reserve(std::max(need, cap + cap / 2 + 16));
}

}  // namespace

bool Column::IsNull(std::size_t row) const {
  return IsString() ? offs_[row] == kNullOffset : IsNullNumber(nums_[row]);
}

double Column::Number(std::size_t row) const { return nums_[row]; }

std::string_view Column::Text(std::size_t row) const { return TextAt(offs_[row]); }

std::string_view Column::TextAt(uint32_t off) const {
  if (off == kNullOffset) return {};
  const char* p = arena_.data() + off;
  std::size_t len = 0;
  int shift = 0;
  unsigned char b;
  do {
    b = static_cast<unsigned char>(*p++);
    len |= static_cast<std::size_t>(b & 0x7F) << shift;
    shift += 7;
  } while (b & 0x80);
  return {p, len};
}

uint32_t Column::AppendEntry(std::string_view v) {
  std::size_t need = VarintSize(v.size()) + v.size();
  if (arena_.size() + need >= kNullOffset) {
    Compact();
    if (arena_.size() + need >= kNullOffset)
      throw DatabaseError("Limite de memória de um campo texto excedido");
  }
  GrowFor(arena_, need);
  auto off = static_cast<uint32_t>(arena_.size());
  std::size_t n = v.size();
  while (n >= 0x80) {
    arena_.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  arena_.push_back(static_cast<char>(n));
  arena_.insert(arena_.end(), v.begin(), v.end());
  return off;
}

void Column::Forget(uint32_t off) {
  if (off == kNullOffset) return;
  std::size_t len = TextAt(off).size();
  garbage_ += VarintSize(len) + len;
}

void Column::MaybeCompact() {
  if (garbage_ > 4096 && garbage_ > arena_.size() / 2) Compact();
}

void Column::Compact() {
  std::vector<char> fresh;
  fresh.reserve(arena_.size() - garbage_);
  for (auto& off : offs_) {
    if (off == kNullOffset) continue;
    std::string_view t = TextAt(off);
    std::size_t start = fresh.size();
    std::size_t n = t.size();
    while (n >= 0x80) {
      fresh.push_back(static_cast<char>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    fresh.push_back(static_cast<char>(n));
    fresh.insert(fresh.end(), t.begin(), t.end());
    off = static_cast<uint32_t>(start);
  }
  arena_.swap(fresh);
  garbage_ = 0;
}

void Column::GrowRows() {
  if (IsString()) GrowFor(offs_, 1);
  else GrowFor(nums_, 1);
}

void Column::Reserve(std::size_t rows) {
  if (IsString()) offs_.reserve(rows);
  else nums_.reserve(rows);
}

void Column::PushNull() {
  GrowRows();
  if (IsString()) offs_.push_back(kNullOffset);
  else nums_.push_back(NullNumber());
}

void Column::PushNumber(double v) {
  GrowRows();
  nums_.push_back(v);
}

void Column::PushText(std::string_view v) {
  GrowRows();
  offs_.push_back(AppendEntry(v));
}

void Column::Push(const Cell& c) {
  if (c.null) PushNull();
  else if (IsString()) PushText(c.text);
  else PushNumber(c.num);
}

void Column::Set(std::size_t row, const Cell& c) {
  if (IsString()) {
    uint32_t off = c.null ? kNullOffset : AppendEntry(c.text);
    Forget(offs_[row]);
    offs_[row] = off;
    MaybeCompact();
  } else {
    nums_[row] = c.null ? NullNumber() : c.num;
  }
}

void Column::Insert(std::size_t row, const Cell& c) {
  GrowRows();
  if (IsString()) offs_.insert(offs_.begin() + static_cast<std::ptrdiff_t>(row), c.null ? kNullOffset : AppendEntry(c.text));
  else nums_.insert(nums_.begin() + static_cast<std::ptrdiff_t>(row), c.null ? NullNumber() : c.num);
}

void Column::Erase(std::size_t row) {
  if (IsString()) {
    Forget(offs_[row]);
    offs_.erase(offs_.begin() + static_cast<std::ptrdiff_t>(row));
    MaybeCompact();
  } else {
    nums_.erase(nums_.begin() + static_cast<std::ptrdiff_t>(row));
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
  std::vector<double>().swap(nums_);
  std::vector<uint32_t>().swap(offs_);
  std::vector<char>().swap(arena_);
  garbage_ = 0;
}

std::size_t Column::MemoryUsage() const {
  return nums_.capacity() * sizeof(double) + offs_.capacity() * sizeof(uint32_t) + arena_.capacity();
}

}  // namespace plat::rs
