/*
 * Pins where and how Compile refuses a bad text. ErrorPosition turns the thrown FilterError into a
 * number that a table of faulty texts can compare, for syntax faults and for names or constants
 * that don't fit the fields. Further tests fix the wording of the message and the nesting limit,
 * with texts built by Nested and Negated.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter_test_rows.h"
#include "platform/filter/filter_expr.h"

namespace {

using filter_test::Fields;
using plat::FilterError;
using plat::filter::Compile;

// Position of the FilterError, or npos (and a failure) when the text compiles.
std::size_t ErrorPosition(const std::string& text) {
  try {
    Compile(text, Fields());
  } catch (const FilterError& e) {
    return e.position();
  }
  // A non-fatal failure, so the remaining cases of the caller's loop still run.
  ADD_FAILURE() << "compiled: " << text;
  return std::string::npos;
}

// Positions count from 0, and one equal to the length of the text means that the fault is its end:
// "NOT" fails at 3.
struct BadCase {
  const char* text;
  std::size_t position;
};

// The position is the start of the offending token. In "CDGERAL = 'S' OR OR CDLINHA = '1'" the
// first OR stands at 14 and the second, where an operand is due, at 17. When a constant doesn't
// suit its field the constant is blamed, on either side: 10 for "CDGERAL = 5" but 0 for "5 =
// CDGERAL".
TEST(FilterErrors, ReportTheFaultPosition) {
  const BadCase cases[] = {
      // syntax
      {"CDGERAL", 7},                        // end: comparison expected
      {"CDGERAL 'S'", 8},
      {"CDGERAL = ", 10},
      {"CDGERAL == 'S'", 9},
      {"CDGERAL = NULL", 10},
      {"CDGERAL = 'S", 10},                  // unterminated string at its quote
      {"CDGERAL = 'it''s", 10},
      {"CDGERAL = 'S' AND", 17},
      {"CDGERAL = 'S' OR OR CDLINHA = '1'", 17},
      {"CDGERAL = 'S' CDLINHA = '1'", 14},
      {"CDGERAL = 'S')", 13},
      {"(CDGERAL = 'S'", 14},
      {"(CDGERAL = 'S' OR (CDLINHA = '1')", 33},
      {"()", 1},
      {"NOT", 3},
      {"AND CDGERAL = 'S'", 0},
      {"CDGERAL IS 'S'", 11},
      {"CDGERAL IS NOT", 14},
      {"CDGERAL IS NULL NULL", 16},
      {"CDGERAL # 'S'", 8},
      {"CDGERAL ! 'S'", 8},
      {"CDGERAL = \"S\"", 10},
      {"[CDGERAL = 'S'", 0},
      {"[] = 'S'", 0},
      {"VALOR = 1.", 8},
      {"VALOR = .5", 8},
      {"VALOR = -", 8},
      {"VALOR = - 5", 8},
      {"VALOR = 1e5", 9},
      // binding
      {"FOO = 'S'", 0},
      {"CDGERAL = 'S' AND [FOO BAR] = 'x'", 18},
      {"CDGERAL = 'S' OR NOT XCDGERAL IS NULL", 21},
      {"CDGERAL = 5", 10},
      {"5 = CDGERAL", 0},
      {"VALOR = 'abc'", 8},
      {"VALOR = '10'", 8},
      {"VENCIMENTO = '31/02/2024'", 13},
      {"VENCIMENTO > 'amanhã'", 13},
      {"'2024-01-01' < VENCIMENTO", 0},
      {"VALOR = VENCIMENTO", 8},
      {"CDGERAL = VALOR", 10},
      {"'S' = 5", 6},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorPosition(c.text), c.position);
  }
  EXPECT_EQ(ErrorPosition("VALOR = 1" + std::string(400, '0')), 8u);  // beyond a double
}

TEST(FilterErrors, MessageTellsPositionAndWhatWasExpected) {
  try {
    Compile("CDGERAL 'S'", Fields());
    FAIL();
  } catch (const FilterError& e) {
    EXPECT_STREQ(e.what(), "Filtro inválido na posição 8: esperado operador de comparação ou IS");
  }
  try {
    // The lower-case cdgeral binds without error, so the fault must be the unknown second name.
    Compile("cdgeral = 'S' AND situação = 'x'", Fields());
    FAIL();
  } catch (const FilterError& e) {
    EXPECT_NE(std::string(e.what()).find("situação"), std::string::npos) << e.what();
  }
}

std::string Nested(int depth) {
  return std::string(depth, '(') + "CDGERAL = 'S'" + std::string(depth, ')');
}

// Each level takes four characters, so the NOT with index k starts at 4 * k.
std::string Negated(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "NOT ";
  return text + "CDGERAL = 'S'";
}

// An even number of NOTs keeps the truth of the comparison and an odd one turns it round, hence
// true for 256 and false for 255. The first level too many is the one reported: the parenthesis at
// 256, or the NOT at 256 * 4 = 1024. In the mixed text 200 parentheses and 56 NOTs fill the limit,
// so the next NOT, at 200 + 224 = 424, is refused.
TEST(FilterErrors, NestingIsLimitedTo256Levels) {
  const filter_test::Row s{{"CDGERAL", "S"}};
  EXPECT_TRUE(Compile(Nested(256), Fields()).Matches(s));
  EXPECT_TRUE(Compile(Negated(256), Fields()).Matches(s));
  EXPECT_FALSE(Compile(Negated(255), Fields()).Matches(s));
  EXPECT_EQ(ErrorPosition(Nested(257)), 256u);
  EXPECT_EQ(ErrorPosition(Negated(257)), 256u * 4);
  EXPECT_EQ(ErrorPosition(Nested(100000)), 256u);
  EXPECT_EQ(ErrorPosition(Negated(100000)), 256u * 4);
  // Without closing parentheses the limit still has to be reported, not the missing ")" at the
  // end.
  EXPECT_EQ(ErrorPosition(std::string(100000, '(')), 256u);
  // parentheses and NOTs count together
  EXPECT_EQ(ErrorPosition(std::string(200, '(') + Negated(100)), 200u + 56 * 4);
}

}  // namespace
