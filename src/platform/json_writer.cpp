#include "platform/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plat {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

// Bytes that a JSON string cannot hold as they are.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = true;
  t['"'] = t['\\'] = true;
  return t;
}();

constexpr std::size_t kQuotedMax(std::size_t n) { return n * 6 + 2; }  // every byte as \u00XX
constexpr std::size_t kNumberMax = 40;

char* PutString(char* p, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = '"';
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (!kEscaped[c]) {
      *p++ = ch;
    } else if (c == '"' || c == '\\') {
      *p++ = '\\';
      *p++ = ch;
    } else {
      std::memcpy(p, "\\u00", 4);
      p[4] = kHex[c >> 4];
      p[5] = kHex[c & 0xF];
      p += 6;
    }
  }
  *p++ = '"';
  return p;
}

char* PutNumber(char* p, double d) {
  if (d == 0) {
    if (std::signbit(d)) *p++ = '-';
    std::memcpy(p, "0.0", 3);
    return p + 3;
  }
  // Amounts in cents, the bulk of a return: below 1e12 no other decimal of two places or
  // fewer reads back as the same double, so these are the shortest digits, and with a
  // fraction the plain form is shorter than the exponent one.
  if (std::fabs(d) < 1e12) {
    long long k = std::llround(d * 100);
    if (k % 100 != 0 && static_cast<double>(k) / 100 == d) {
      unsigned long long u = k < 0 ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
      if (k < 0) *p++ = '-';
      p = std::to_chars(p, p + 24, u / 100).ptr;
      *p++ = '.';
      auto cents = static_cast<unsigned>(u % 100);
      *p++ = static_cast<char>('0' + cents / 10);
      if (cents % 10) *p++ = static_cast<char>('0' + cents % 10);
      return p;
    }
  }
  char* end = std::to_chars(p, p + kNumberMax - 2, d).ptr;
  std::string_view t(p, static_cast<std::size_t>(end - p));
  if (t.find_first_of(".eE") == std::string_view::npos && t.find_first_of("ni") == std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  return end;
}

}  // namespace

JsonWriter::JsonWriter(std::ostream& out) : out_(out), buf_(new char[kBlock]), capacity_(kBlock) {}

void JsonWriter::MakeRoom(std::size_t n) {
  Flush();
  if (n > capacity_) {
    buf_.reset(new char[n]);
    capacity_ = n;
  }
}

void JsonWriter::Flush() {
  if (used_ > 0) out_.write(buf_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

void JsonWriter::String(std::string_view s) {
  char* p = Room(kQuotedMax(s.size()));
  used_ = static_cast<std::size_t>(PutString(p, s) - buf_.get());
}

void JsonWriter::Number(double d) {
  char* p = Room(kNumberMax);
  used_ = static_cast<std::size_t>(PutNumber(p, d) - buf_.get());
}

std::string JsonQuoted(std::string_view s) {
  std::string out(kQuotedMax(s.size()), '\0');
  out.resize(static_cast<std::size_t>(PutString(out.data(), s) - out.data()));
  return out;
}

std::string JsonNumber(double d) {
  std::string out(kNumberMax, '\0');
  out.resize(static_cast<std::size_t>(PutNumber(out.data(), d) - out.data()));
  return out;
}

}  // namespace plat
