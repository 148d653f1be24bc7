#pragma once
// Writes a record of a return file from its layout table: blanks, then each named field
// at the positions the reader reads it from. Fixtures, demo files and benchmarks are
// written through the same tables as the readers, so they cannot drift apart.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "layouts/core/layout.h"

namespace tools {

class RecordWriter {
 public:
  RecordWriter(layouts::RecordLayout layout, std::size_t width) : layout_(layout), text_(width, ' ') {}
  // Goes on writing a record begun on another table of the same file (the positions every
  // record of the file shares).
  RecordWriter(layouts::RecordLayout layout, std::string text) : layout_(layout), text_(std::move(text)) {}

  // The value at the field's start, blank-filled to its length; longer is a fault of the
  // caller, not something to cut silently.
  RecordWriter& Set(std::string_view field, std::string_view value) {
    const layouts::Pos pos = Find(field);
    if (value.size() > static_cast<std::size_t>(pos.length))
      throw std::invalid_argument(std::string(field) + ": valor maior que o campo");
    const auto from = static_cast<std::size_t>(pos.start - 1);
    if (from + static_cast<std::size_t>(pos.length) > text_.size()) text_.resize(from + pos.length, ' ');
    text_.replace(from, value.size(), value);
    return *this;
  }
  // Digits right-aligned with zeros over the whole field.
  RecordWriter& Num(std::string_view field, long long value) {
    std::string digits = std::to_string(value);
    const auto length = static_cast<std::size_t>(Find(field).length);
    if (digits.size() < length) digits.insert(0, length - digits.size(), '0');
    return Set(field, digits);
  }
  // The line ends before the field: it lies beyond the end of a short line.
  RecordWriter& CutBefore(std::string_view field) {
    text_.resize(std::min(text_.size(), static_cast<std::size_t>(Find(field).start - 1)));
    return *this;
  }
  bool Has(std::string_view field) const { return Rule(field) != nullptr; }
  // The date pattern the reader reads the field with; empty when the table gives none.
  std::string_view FormatOf(std::string_view field) const { return Rule(field) ? Rule(field)->format : ""; }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  const layouts::FieldRule* Rule(std::string_view field) const {
    for (const layouts::FieldRule& f : layout_)
      if (f.name == field) return &f;
    return nullptr;
  }
  layouts::Pos Find(std::string_view field) const {
    if (const layouts::FieldRule* f = Rule(field)) return f->pos;
    throw std::invalid_argument(std::string(field) + ": campo fora do leiaute");
  }
  layouts::RecordLayout layout_;
  std::string text_;
};

}  // namespace tools
