#pragma once
// Column storage of record sets: one typed vector per field, strings in a byte arena.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordset/recordset.h"

namespace plat::rs {

// A value of the pending record buffer; strings keep their capacity between records.
struct Cell {
  bool null = true;
  double num = 0;
  std::string text;
};

class Column {
 public:
  explicit Column(FieldKind kind) : kind_(kind) {}

  FieldKind kind() const { return kind_; }
  bool IsString() const { return kind_ == FieldKind::String; }
  std::size_t size() const { return IsString() ? offs_.size() : nums_.size(); }

  bool IsNull(std::size_t row) const;
  double Number(std::size_t row) const;          // numeric column, not null
  std::string_view Text(std::size_t row) const;  // string column; "" when null

  void Push(const Cell& c);
  void PushNull();
  void PushNumber(double v);
  void PushText(std::string_view v);  // v already checked and cut
  void Set(std::size_t row, const Cell& c);
  void Insert(std::size_t row, const Cell& c);
  void Erase(std::size_t row);
  void Read(std::size_t row, Cell& out) const;
  void Clear();  // releases the memory too
  void Reserve(std::size_t rows);

  std::size_t MemoryUsage() const;

 private:
  std::string_view TextAt(uint32_t off) const;
  uint32_t AppendEntry(std::string_view v);
  void Forget(uint32_t off);
  void MaybeCompact();
  void Compact();
  void GrowRows();

  FieldKind kind_;
  std::vector<double> nums_;
  std::vector<uint32_t> offs_;
  std::vector<char> arena_;
  std::size_t garbage_ = 0;
};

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
