// The inline checks on a field's bytes must answer exactly as the house library's own.
#include <gtest/gtest.h>

#include <string>

#include "layouts/core/file_bytes.h"
#include "layouts/core/working_set.h"
#include "platform/amount.h"

namespace {

// Digit fields of every length around the two words read at once, each with one byte
// replaced by each of these at every position: the neighbours of '0' and '9', blanks, a
// sign, a comma, a byte above 0x7F and NUL.
constexpr char kIntruders[] = {'/', ':', ' ', '\t', '-', '+', ',', '.', '\xB0', '\xFF', '\0', 'A'};

TEST(FileBytes, AmountsReadAsTheLibraryReadsThem) {
  for (std::size_t length = 0; length <= 20; ++length) {
    std::string digits;
    for (std::size_t i = 0; i < length; ++i) digits += static_cast<char>('0' + (7 * i + 3) % 10);
    EXPECT_EQ(layouts::FileCents(digits), plat::ParseFileCents(digits)) << digits;
    EXPECT_EQ(layouts::FileCents(std::string(length, '9')), plat::ParseFileCents(std::string(length, '9')));
    for (std::size_t at = 0; at < length; ++at)
      for (char intruder : kIntruders) {
        std::string text = digits;
        text[at] = intruder;
        EXPECT_EQ(layouts::FileCents(text), plat::ParseFileCents(text)) << "length " << length << " at " << at;
      }
  }
  for (const char* text : {"000000000012345", " 00000000012345", "00000000012345 ", "               "})
    EXPECT_EQ(layouts::FileCents(text), plat::ParseFileCents(text)) << text;
  EXPECT_EQ(layouts::FileCents("1234567890123456"), 1234567890123456);
  EXPECT_EQ(layouts::FileCents("000000000010001"), 10001);
}

TEST(FileBytes, AsciiIsNoByteAbove0x7FAtAnyPosition) {
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text(length, '\x7F');
    EXPECT_TRUE(layouts::IsAscii(text)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string high = text;
      high[at] = '\x80';
      EXPECT_FALSE(layouts::IsAscii(high)) << "length " << length << " at " << at;
    }
  }
}

TEST(FileBytes, TrimBlanksCutsEveryByteUpToTheSpaceAtBothEnds) {
  EXPECT_EQ(layouts::TrimBlanks(" \t00 BD\x01 "), "00 BD");
  EXPECT_EQ(layouts::TrimBlanks("   "), "");
  EXPECT_EQ(layouts::TrimBlanks(std::string_view("\0AE\0", 4)), "AE");
}

TEST(FileBytes, LineKeysAreTenDigitsWithZerosInFront) {
  const struct {
    long long line;
    const char* key;
  } cases[] = {{0, "0000000000"},         {7, "0000000007"},        {1000002, "0001000002"},
               {9999999999, "9999999999"}, {10000000000, "10000000000"}, {-5, "00000000-5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cli_pag00202::LineKeyText(c.line).View(), c.key) << c.line;
    EXPECT_EQ(Cli_pag00202::LineKey(c.line), c.key) << c.line;
  }
}

TEST(FileBytes, RisingLineKeysCarryAsTheirNumbersDo) {
  Cli_pag00202::LineKeys keys;
  // Runs across each carry, a repeat, a jump back, past the ten digits and negative.
  const long long lines[] = {1,          2,          2,          9,          10,         11,
                             99,         100,        101,        5,          6,          999999999,
                             1000000000, 9999999998, 9999999999, 10000000000, 10000000001, -1,
                             0,          1};
  for (long long line : lines) EXPECT_EQ(keys.Of(line), Cli_pag00202::LineKey(line)) << line;
}

}  // namespace
