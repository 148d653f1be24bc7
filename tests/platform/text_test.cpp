/*
 * Checks the text and amount helpers of plat: trimming, cuts counted in characters, zero padding,
 * decimal rounding, the key filter of number fields, and the two parsers that turn text into
 * cents. The parsers differ on purpose: the typed one takes a sign and a decimal comma, the file
 * one only digits with blanks around them. Table-driven tests print the input of a failing row.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

using namespace plat;

TEST(Text, BlanksAreBytesUpToSpace) {
  EXPECT_TRUE(EmptyString(""));
  EXPECT_TRUE(EmptyString(" \t\r\n\x01"));
  EXPECT_FALSE(EmptyString("  a "));
  EXPECT_EQ(AllTrim("\t 12 3 \x1f"), "12 3");
  EXPECT_EQ(AllTrim("   "), "");
}

TEST(Text, RightAndLeftCountCharactersNotBytes) {
  EXPECT_EQ(Right("0000001234", 4), "1234");
  EXPECT_EQ(Right("12", 4), "12");
  // In UTF-8 "úcar" takes five bytes, so a cut at the last four bytes would start in the middle of
  // the "ú".
  EXPECT_EQ(Right("açúcar", 4), "úcar");
  EXPECT_EQ(Right("abc", 0), "");
  EXPECT_EQ(Left("ação", 2), "aç");
  // Positions start at 1. A count past the end gives what is left ("24"), and a start past the end
  // gives an empty text.
  EXPECT_EQ(Copy("25122024", 5, 4), "2024");
  EXPECT_EQ(Copy("251224", 5, 4), "24");
  EXPECT_EQ(Copy("25", 5, 2), "");
  EXPECT_EQ(Copy("ação", 2, 2), "çã");
}

// Blanks are trimmed before padding, so " 12 " at width 4 becomes "0012". Longer text is never
// cut, and blank text stays empty instead of turning into zeros.
TEST(Text, AjustaAlignsWithZeros) {
  struct Case { const char* in; int width; const char* out; };
  for (const Case& c : std::initializer_list<Case>{
           {"1", 3, "001"}, {"7", 10, "0000000007"}, {" 12 ", 4, "0012"}, {"237", 3, "237"},
           {"12345", 3, "12345"}, {"", 3, ""}, {"   ", 3, ""}}) {
    EXPECT_EQ(Ajusta(c.in, c.width), c.out) << c.in;
  }
}

// The double nearest 1.005 lies slightly below it, so rounding the binary value would give 1.00.
// The expected 1.01 follows from the decimal digits as written; 2.675 is the same case.
TEST(Text, RoundDecRoundsHalfAwayFromZeroOnTheWrittenValue) {
  struct Case { double in; int n; double out; };
  for (const Case& c : std::initializer_list<Case>{
           {1.005, 2, 1.01}, {2.675, 2, 2.68}, {-1.005, 2, -1.01}, {123.45, 2, 123.45},
           {0.125, 2, 0.13}, {1.0 / 3, 2, 0.33}, {12345.0 / 100, 2, 123.45}, {-0.001, 2, 0.0}, {99.995, 2, 100.0}}) {
    EXPECT_DOUBLE_EQ(RoundDec(c.in, c.n), c.out) << c.in;
  }
  EXPECT_EQ(RoundDec(0.1 + 0.2, 2), 0.3);
}

// The calls allow 10 integer digits and 2 decimals. A selStart of -1 puts the key at the end of
// the text; otherwise it replaces selLen characters from selStart, which is why a full field still
// takes a '9' over its whole selection.
TEST(Text, MaxNumberRefusesKeysBeyondTheDigits) {
  struct Case { const char* text; char key; int selStart; int selLen; bool ok; };
  for (const Case& c : std::initializer_list<Case>{
           {"", '5', -1, 0, true},
           {"1234567890", '1', -1, 0, false},       // eleventh integer digit
           {"1.234.567.890", '1', -1, 0, false},    // thousands points do not count
           {"1234567890", ',', -1, 0, true},
           {"12,34", '5', -1, 0, false},            // third decimal
           {"12,34", '5', 0, 0, true},              // typed in front, still 3 integers
           {"12,34", ',', -1, 0, false},            // second comma
           {"12,3", '.', -1, 0, false},             // keypad point stands for the comma
           {"12", '.', -1, 0, true},
           {"12", 'a', -1, 0, false},
           {"12", '-', -1, 0, false},
           {"1234567890", '9', 0, 10, true},        // typed over the selection
           {"123", '\b', -1, 0, true}}) {
    EXPECT_EQ(MaxNumber(c.text, 10, 2, c.key, c.selStart, c.selLen), c.ok) << c.text << " + " << c.key;
  }
}

#include "platform/amount.h"

// The digits are already cents, so a comma starts a fraction of a cent that is rounded: "123,4"
// gives 123 and "150,5" gives 151.
TEST(Amount, TypedNumbersReadAsWholeCents) {
  struct Case { const char* text; std::optional<std::int64_t> cents; };
  for (const Case& c : std::initializer_list<Case>{
           {"12345", 12345}, {"000000000012345", 12345}, {" 12345 ", 12345}, {"0", 0},
           {"-150", -150}, {"+150", 150}, {"123,4", 123}, {"1,005", 1}, {"150,5", 151},
           {"123456789012345678", 123456789012345678}, {"999999999999999999999", std::nullopt},
           {"", std::nullopt}, {"   ", std::nullopt}, {"12a45", std::nullopt}, {"1.234", std::nullopt},
           {"1,2,3", std::nullopt}, {"-", std::nullopt}, {",", std::nullopt}, {"1e5", std::nullopt}}) {
    EXPECT_EQ(ParseTypedCents(c.text), c.cents) << c.text;
  }
  EXPECT_EQ(CentsToDouble(12345), 123.45);
  EXPECT_EQ(DoubleToCents(4.25), 425);
}

// INT64_MAX is read and one more is refused rather than wrapped. The text is a string_view so that
// the row with a NUL inside keeps its five bytes. Its literals are split because "\045" would be
// read as a single octal escape.
TEST(Amount, FileAmountsAreUnsignedDigitsOnly) {
  struct Case { std::string_view text; std::optional<std::int64_t> cents; };
  for (const Case& c : std::initializer_list<Case>{
           {"000000000012345", 12345}, {" 12345 ", 12345}, {"0", 0}, {"\t000150\r", 150},
           {"9223372036854775807", INT64_MAX}, {"9223372036854775808", std::nullopt},
           {"00000000000000000000012345", 12345},  // past 18 digits, leading zeros are still a number
           {"12345678", 12345678}, {"987654321098765432", 987654321098765432},
           {"0000:0000012345", std::nullopt}, {"000/00000012345", std::nullopt},  // next to the digits
           {"-00000000012345", std::nullopt}, {"+00000000012345", std::nullopt},
           {"0000000123,45  ", std::nullopt}, {"0000000123.45", std::nullopt}, {"12 345", std::nullopt},
           {"12a45", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
           {std::string_view("00\0" "45", 5), std::nullopt}, {"00\xB9" "45", std::nullopt}}) {
    EXPECT_EQ(ParseFileCents(c.text), c.cents) << c.text;
  }
}
