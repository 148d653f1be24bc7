/*
 * Pins date encoding, formatting and parsing to fixed day numbers, where day 0 is 30/12/1899 and
 * the fraction is the time of day. Encoded dates serve as input to the formatting checks and as
 * the expected result of the parsing ones.
 */
#include <gtest/gtest.h>

#include "platform/datetime.h"

using namespace plat;

TEST(DateTime, DayNumbersMatchThePlatform) {
  EXPECT_EQ(TryEncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(TryEncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(TryEncodeDate(2024, 12, 25), 45651.0);
  EXPECT_EQ(TryEncodeDate(1899, 12, 29), -1.0);
  EXPECT_FALSE(TryEncodeDate(2024, 2, 30));
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29));
  EXPECT_FALSE(TryEncodeDate(2024, 0, 1));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1));
  // The whole part 45651 gives the date, and the fraction 0.75 of a day gives 18 hours.
  auto p = DecodeDateTime(45651.75);
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 12);
  EXPECT_EQ(p.day, 25);
  EXPECT_EQ(p.hour, 18);
}

TEST(DateTime, FormatsInPortuguese) {
  TDateTime dt = *TryEncodeDate(2024, 12, 25) + EncodeTime(9, 5, 7);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", dt), "25/12/2024");
  EXPECT_EQ(FormatDateTime("ddd ddddd hh:nn", dt), "qua 25/12/2024 09:05");
  EXPECT_EQ(FormatDateTime("dddd", dt), "quarta-feira");
  // Letter case does not matter, and minutes are NN because MM is the month.
  EXPECT_EQ(FormatDateTime("YYMMDDHHNNSS", dt), "241225090507");
  // Days count from Sunday as 1, so this Wednesday is 4.
  EXPECT_EQ(DayOfWeek(dt), 4);
}

TEST(DateTime, ParsesScreenAndIsoDates) {
  EXPECT_EQ(ParseBrDate("25/12/2024"), TryEncodeDate(2024, 12, 25));
  // The day comes first, and the two-digit year 05 means 2005.
  EXPECT_EQ(ParseBrDate("1/2/05"), TryEncodeDate(2005, 2, 1));
  EXPECT_DOUBLE_EQ(*ParseBrDate("25/12/2024 18:00"), 45651.75);
  for (const char* bad : {"", "31/02/2024", "25-12-2024", "25/12/2024x", "25/12/2024 25:00", "aa/bb/cccc"})
    EXPECT_FALSE(ParseBrDate(bad)) << bad;
  EXPECT_EQ(ToIsoDate(0), "1899-12-30");
  EXPECT_EQ(ParseIsoDate("2024-12-25"), TryEncodeDate(2024, 12, 25));
  EXPECT_FALSE(ParseIsoDate("2024-13-01"));
}
