#pragma once
// Composes fixed-width record lines for fixtures and generators: blanks, then fields
// written at their 1-based positions.
#include <string>
#include <string_view>

namespace tools {

class FixedLine {
 public:
  explicit FixedLine(std::size_t width) : text_(width, ' ') {}
  FixedLine& Put(int start, std::string_view value) {
    auto from = static_cast<std::size_t>(start - 1);
    if (from + value.size() > text_.size()) text_.resize(from + value.size(), ' ');
    text_.replace(from, value.size(), value);
    return *this;
  }
  // Digits right-aligned with zeros in a field of the given length.
  FixedLine& Num(int start, int length, long long value) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(length))
      digits.insert(0, static_cast<std::size_t>(length) - digits.size(), '0');
    return Put(start, digits);
  }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tools
