#pragma once
// JSON text written straight into one buffer and handed to the stream in large blocks:
// for documents of a million rows, where a tree or a write per value would cost more than
// the data.
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace plat {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out);
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  // Whatever was not flushed is lost: a writer that failed half-way writes no more.
  ~JsonWriter() = default;

  // Text that is JSON already (punctuation, keys made with Quoted).
  void Raw(std::string_view text) { std::memcpy(Room(text.size()), text.data(), text.size()), used_ += text.size(); }
  void Raw(char c) { *Room(1) = c, ++used_; }
  // A string: quotes, backslashes and control bytes escaped (\u00XX); other bytes as they
  // are, so UTF-8 stays UTF-8.
  void String(std::string_view s);
  // A float column's number: the shortest text that reads back the same, with a point
  // when it would look like an integer ("0.0", "12.0"); "1e+05" stays as it is.
  void Number(double d);
  void Null() { Raw(std::string_view("null")); }
  // Everything written so far goes to the stream.
  void Flush();

 private:
  char* Room(std::size_t n) {
    if (used_ + n > capacity_) MakeRoom(n);
    return buf_.get() + used_;
  }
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
