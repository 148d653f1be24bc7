/*
 * Checks how cents are written as Brazilian money and how payables are counted and summed by
 * situation code.
 */
#include "report/situation_summary.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// INT64_MIN is here because its positive counterpart does not fit in 64 bits: simply negating it
// before formatting would overflow.
TEST(FormatCents, BrazilianMoney) {
  const struct {
    std::int64_t cents;
    const char* text;
  } cases[] = {{0, "0,00"},          {5, "0,05"},           {99, "0,99"},         {100, "1,00"},
               {123456, "1.234,56"}, {100000000, "1.000.000,00"}, {-123456, "-1.234,56"},
               {INT64_MIN, "-92.233.720.368.547.758,08"}};
  for (const auto& c : cases) EXPECT_EQ(FormatCents(c.cents), c.text) << c.cents;
}

// Eight calls, so Count() is 8 even with a zero amount among them. "10" and the empty code both
// fall into Outras, 40 + 60 = 100, and the total of 2056 includes them.
TEST(SituationSummary, EveryCodeCountsOnceAndUnknownCodesAreKept) {
  SituationSummary s;
  s.Add("90", 1000);
  s.Add("90", 250);
  s.Add("01", 700);
  s.Add("20", 1);
  s.Add("00", 0);
  s.Add("30", 5);
  s.Add("10", 40);  // no answer: not one of the five, still in the totals
  s.Add("", 60);
  EXPECT_EQ(s.Of(Situation::Liquidado).count, 2);
  EXPECT_EQ(s.Of(Situation::Liquidado).cents, 1250);
  EXPECT_EQ(s.Of(Situation::Rejeitado).cents, 700);
  EXPECT_EQ(s.Of(Situation::NaoAgendado).count, 1);
  EXPECT_EQ(s.Of(Situation::Outras).count, 2);
  EXPECT_EQ(s.Of(Situation::Outras).cents, 100);
  EXPECT_EQ(s.Count(), 8);
  EXPECT_EQ(s.Cents(), 2056);
}

}  // namespace
}  // namespace report
