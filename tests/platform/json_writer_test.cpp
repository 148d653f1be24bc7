#include "platform/json_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

namespace {

using plat::JsonNumber;
using plat::JsonQuoted;

TEST(JsonWriter, StringsEscapeOnlyWhatJsonForbids) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", R"("")"},
      {"BOLETO 01", R"("BOLETO 01")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"linha\nnova\r\t", R"("linha\u000anova\u000d\u0009")"},  // never the short forms
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f/", "\"\x7f/\""},                                    // DEL and slash as they are
      {"Não à ação", "\"Não à ação\""},                          // UTF-8 untouched
      {"\xe9\xff", "\"\xe9\xff\""},                              // and so is what is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuoted(c.in), c.out) << c.in;
}

// Strings are read in words and blocks from both ends: a byte to escape at any place of
// any length is found, and the bytes next to the escaped ones (0x20, '!', '#', '[', ']',
// DEL, UTF-8) pass through whatever block they fall in.
TEST(JsonWriter, EscapesAreFoundInEveryPlaceOfTheBlocks) {
  const std::string filler = "N\xc3\xa3o \x20!#[]\x7f\xc3\xa0 a\xc3\xa7\xc3\xa3o \xff\x80\xe2\x82\xac";
  const struct {
    char c;
    std::string escaped;
  } marks[] = {{'"', R"(\")"}, {'\\', R"(\\)"}, {'\0', R"(\u0000)"}, {'\n', R"(\u000a)"}, {'\x1f', R"(\u001f)"}};
  EXPECT_EQ(JsonQuoted(""), R"("")");
  for (std::size_t len = 1; len <= 48; ++len) {
    std::string text;
    while (text.size() < len) text += filler;
    text.resize(len);
    ASSERT_EQ(JsonQuoted(text), "\"" + text + "\"") << len;
    for (std::size_t at = 0; at < len && at <= 40; ++at)
      for (const auto& m : marks) {
        std::string in = text;
        in[at] = m.c;
        ASSERT_EQ(JsonQuoted(in), "\"" + text.substr(0, at) + m.escaped + text.substr(at + 1) + "\"")
            << "length " << len << ", at " << at;
      }
  }
}

TEST(JsonWriter, NumbersKeepTheirShortestText) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {0.0, "0.0"},        {-0.0, "-0.0"},       {12, "12.0"},          {100.37, "100.37"},
      {100.3, "100.3"},    {0.05, "0.05"},        {-3.5, "-3.5"},        {100000, "1e+05"},
      {10000, "10000.0"},  {0.1 + 0.2, "0.30000000000000004"},          {1e12 + 0.25, "1000000000000.25"},
      {1.005, "1.005"},    {123456789.99, "123456789.99"},               {inf, "inf"},
      {-inf, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonNumber(c.in), c.out) << c.out;
}

// The shortest text as the standard library writes it, with the point added to what looks
// like an integer: what the fast path for amounts must match byte for byte.
std::string Reference(double d) {
  char buf[64];
  std::string t(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
  if (t.find_first_of(".eEni") == std::string::npos) t += ".0";
  return t;
}

TEST(JsonWriter, AmountsMatchTheShortestTextOfTheLibrary) {
  for (long long k = -100'000; k <= 100'000; ++k) {
    double d = static_cast<double>(k) / 100;
    ASSERT_EQ(JsonNumber(d), Reference(d)) << k;
  }
  // Whole amounts, where the exponent form is the shorter from some zeros on ("1e+05").
  for (long long k : {1LL, 7LL, 12LL, 25LL, 101LL, 999LL, 1234567LL})
    for (double scale = 1; scale < 1e13; scale *= 10) {
      ASSERT_EQ(JsonNumber(k * scale), Reference(k * scale)) << k * scale;
      ASSERT_EQ(JsonNumber(-k * scale), Reference(-k * scale)) << -k * scale;
    }
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200'000; ++i) {
    // Amounts up to past the fast path's end, and values that are not amounts at all.
    double cents = static_cast<double>(rng() % 200'000'000'000'000ULL) / 100;
    double any = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 80) - 60);
    ASSERT_EQ(JsonNumber(cents), Reference(cents)) << cents;
    ASSERT_EQ(JsonNumber(-any), Reference(-any)) << any;
  }
}

TEST(JsonWriter, LongTextsCrossTheBufferInOrder) {
  std::ostringstream out;
  std::string expected = "[";
  const std::string big(3 << 20, 'x');  // past the writer's block
  plat::JsonWriter json(out);
  json.Raw('[');
  for (int i = 0; i < 100'000; ++i) {
    json.Number(i + 0.5);
    json.Raw(',');
    expected += Reference(i + 0.5) + ",";
  }
  json.String(big);
  json.Raw(std::string_view(",null]"));
  json.Flush();
  expected += "\"" + big + "\",null]";
  EXPECT_TRUE(out.str() == expected) << out.str().size() << " bytes, " << expected.size() << " expected";
}

}  // namespace
