#include "platform/json_writer.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace plat {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOf10[20] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL,
                                           10000000000000000ULL,
                                           100000000000000000ULL,
                                           1000000000000000000ULL,
                                           10000000000000000000ULL};

// From the bits u takes: log10(2) is about 1233 / 4096.
int DigitCount(std::uint64_t u) {
  const int t = static_cast<int>((std::bit_width(u | 1) * 1233) >> 12);
  return t + (u >= kPowersOf10[t]) + (u == 0);
}

// The last n digits of u.
char* PutDigits(char* p, std::uint64_t u, int n) {
  char* q = p + n;
  for (; q - p >= 2; u /= 100) std::memcpy(q -= 2, kDigitPairs + (u % 100) * 2, 2);
  if (q > p) *--q = static_cast<char>('0' + u % 10);
  return p + n;
}

// A whole number (not zero) as the shortest text writes it: the exponent form where it is
// shorter ("1e+05", "2.5e+07"), else the digits and ".0".
char* PutWhole(char* p, std::uint64_t u) {
  const int n = DigitCount(u);
  std::uint64_t m = u;
  int zeros = 0;
  while (m % 10 == 0) m /= 10, ++zeros;
  const int kept = n - zeros;
  const int exponentForm = (kept == 1 ? 1 : kept + 1) + 4;  // "d.ddd" and "e+XX"
  if (exponentForm >= n) {  // a tie goes to the plain form
    p = PutDigits(p, u, n);
    std::memcpy(p, ".0", 2);
    return p + 2;
  }
  char digits[20] = {};
  PutDigits(digits, m, kept);
  *p++ = digits[0];
  if (kept > 1) {
    *p++ = '.';
    std::memcpy(p, digits + 1, static_cast<std::size_t>(kept - 1));
    p += kept - 1;
  }
  std::memcpy(p, "e+", 2);
  return PutDigits(p + 2, static_cast<std::uint64_t>(n - 1), 2);
}

}  // namespace

namespace json::detail {

char* PutEscaped(char* p, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = '"';
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (!EscapesByte(c)) {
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

char* PutLong(char* p, std::string_view s) {
  const char* b = s.data();
  const std::size_t n = s.size();
  bool found = Escapes(Load16(b + n - 16));
  for (std::size_t i = 0; i + 16 <= n && !found; i += 16) found = Escapes(Load16(b + i));
  if (found) return PutEscaped(p, s);
  *p = '"';
  std::memcpy(p + 1, b, n);
  p[n + 1] = '"';
  return p + n + 2;
}

}  // namespace json::detail

namespace json {

char* PutNumber(char* p, double d) {
  if (d == 0) {
    if (std::signbit(d)) *p++ = '-';
    std::memcpy(p, "0.0", 3);
    return p + 3;
  }
  // Amounts in cents, the bulk of a return: below 1e12 no other decimal of two places or
  // fewer reads back as the same double, so these are the shortest digits, and with a
  // fraction the plain form is shorter than the exponent one. Any rounding of d * 100 will
  // do: the check below keeps only the one number of cents that is d.
  if (std::fabs(d) < 1e12) {
    const double c = d * 100;
    const auto k = static_cast<long long>(c + (c < 0 ? -0.5 : 0.5));
    if (static_cast<double>(k) / 100 == d) {
      const std::uint64_t u = k < 0 ? 0ULL - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
      const auto cents = static_cast<unsigned>(u % 100);
      if (cents == 0) {
        if (k < 0) *p++ = '-';
        return PutWhole(p, u / 100);
      }
      // Written backwards from the cents into a block put whole: at most 17 characters.
      char text[64];  // the 32 bytes put from the first character are all here
      char* const end = text + 32;
      char* q = end;
      if (cents % 10)
        std::memcpy(q -= 2, kDigitPairs + cents * 2, 2);
      else
        *--q = static_cast<char>('0' + cents / 10);
      *--q = '.';
      std::uint64_t whole = u / 100;
      for (; whole >= 100; whole /= 100) std::memcpy(q -= 2, kDigitPairs + (whole % 100) * 2, 2);
      if (whole >= 10)
        std::memcpy(q -= 2, kDigitPairs + whole * 2, 2);
      else
        *--q = static_cast<char>('0' + whole);
      if (k < 0) *--q = '-';
      std::memcpy(p, q, 32);
      return p + (end - q);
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

}  // namespace json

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

std::string JsonQuoted(std::string_view s) {
  std::string out(json::QuotedMax(s.size()) + json::kSlack, '\0');
  out.resize(static_cast<std::size_t>(json::PutString(out.data(), s) - out.data()));
  return out;
}

std::string JsonNumber(double d) {
  std::string out(json::kNumberMax + json::kSlack, '\0');
  out.resize(static_cast<std::size_t>(json::PutNumber(out.data(), d) - out.data()));
  return out;
}

}  // namespace plat
