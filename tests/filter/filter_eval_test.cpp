/*
 * Runs compiled filters against rows and checks the answer. A table pairs texts with rows and
 * covers precedence, nulls, operators, dates and constants, and each filter is moved to another
 * object before it is used. Separate tests take the filter that was never compiled and chains of
 * 100000 comparisons, which must work without deep recursion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_test_rows.h"
#include "platform/datetime.h"
#include "platform/filter/filter_expr.h"

namespace {

using filter_test::Fields;
using filter_test::Row;
using plat::filter::Compile;
using plat::filter::CompiledFilter;

// Date cells are plain day numbers, the same doubles that number fields hold.
double Day(int y, int m, int d) { return plat::TryEncodeDate(y, m, d).value(); }

// Holds its row by value, so the table can build rows in place.
struct EvalCase {
  const char* text;
  Row row;
  bool expected;
};

// Logic has two values here: a comparison with a null side is false, not unknown, so NOT makes it
// true. Strings compare by unsigned bytes: "B" (0x42) is below "b" (0x62), and "á", which starts
// with 0xC3 in UTF-8, is above "z".
TEST(FilterEval, TextsMatchRowsAsWritten) {
  const Row empty;
  // With only CDGERAL set this row tells the precedences apart: "CDGERAL = 'S' OR CDLINHA = '1'
  // AND SITUACAO = 'X'" is true because AND binds first, and the same text with the OR in
  // parentheses is false.
  const Row s{{"CDGERAL", "S"}};
  const Row line7{{"CDGERAL", "N"}, {"CDLINHA", "0000000007"}};
  const Row money{{"VALOR", 10.5}, {"DESCONTO", -2.5}};
  // 14/03/2024 is day 45365 at midnight, so '14/03/2024 00:01' is already later and >= fails
  // against it.
  const Row dates{{"VENCIMENTO", Day(2024, 3, 14)}, {"PAGAMENTO", Day(2024, 3, 15)}};
  const EvalCase cases[] = {
      // texts the screens write
      {"NOT BOLETO IS NULL", empty, false},
      {"NOT BOLETO IS NULL", Row{{"BOLETO", "123"}}, true},
      {"NOT BOLETO IS NULL AND SITUACAO = 'S'", Row{{"BOLETO", "1"}, {"SITUACAO", "S"}}, true},
      {"NOT BOLETO IS NULL AND SITUACAO = 'S'", Row{{"SITUACAO", "S"}}, false},
      {"CDGERAL = 'S'OR CDLINHA = '0000000007'", s, true},
      {"CDGERAL = 'S'OR CDLINHA = '0000000007'", line7, true},
      {"CDGERAL = 'S'OR CDLINHA = '0000000007'", Row{{"CDGERAL", "N"}}, false},
      {"IDHEADERLOTE = '12'", Row{{"IDHEADERLOTE", "12"}}, true},
      {"IDHEADERLOTE = '12'", Row{{"IDHEADERLOTE", "012"}}, false},
      // keywords and names without case; values by bytes
      {"not boleto is null and cdgeral = 'S'", Row{{"BOLETO", "1"}, {"CDGERAL", "S"}}, true},
      {"Cdgeral = 's'", s, false},
      {"\tCDGERAL\n=\r\n'S'  ", s, true},
      {"[NOME COMPLETO] = 'D''Ávila'", Row{{"NOME COMPLETO", "D'Ávila"}}, true},
      {"[cdgeral]='S'", s, true},
      {"CDLINHA < 'b'", Row{{"CDLINHA", "B"}}, true},
      {"CDLINHA > 'z'", Row{{"CDLINHA", "á"}}, true},
      {"CDLINHA >= 'abc'", Row{{"CDLINHA", "ab"}}, false},
      // precedence NOT > AND > OR
      {"CDGERAL = 'S' OR CDLINHA = '1' AND SITUACAO = 'X'", s, true},
      {"(CDGERAL = 'S' OR CDLINHA = '1') AND SITUACAO = 'X'", s, false},
      {"NOT CDGERAL = 'S' AND SITUACAO = 'B'", Row{{"CDGERAL", "S"}, {"SITUACAO", "A"}}, false},
      {"NOT (CDGERAL = 'S' AND SITUACAO = 'B')", Row{{"CDGERAL", "S"}, {"SITUACAO", "A"}}, true},
      {"NOT NOT CDGERAL = 'S'", s, true},
      {"((CDGERAL = 'S'))", s, true},
      // null sides: comparisons false, NOT true
      {"CDGERAL = 'S'", empty, false},
      {"CDGERAL <> 'S'", empty, false},
      {"NOT CDGERAL = 'S'", empty, true},
      {"CDGERAL = ''", empty, false},
      {"CDGERAL IS NULL", empty, true},
      {"CDGERAL IS NOT NULL", empty, false},
      {"NOT CDGERAL IS NOT NULL", s, false},
      {"VALOR < 0", empty, false},
      {"NOT VALOR < 0", empty, true},
      // all six operators on numbers; != as <>
      {"VALOR > 10", money, true},
      {"VALOR >= 10.5", money, true},
      {"VALOR < 10.5", money, false},
      {"VALOR <= 10.49", money, false},
      {"VALOR = 10.50", money, true},
      {"VALOR <> 10.5", money, false},
      {"VALOR != 11", money, true},
      {"DESCONTO = -2.5", money, true},
      {"DESCONTO<-2", money, true},
      // constant on the left mirrors the operator
      {"10 < VALOR", money, true},
      {"10 > VALOR", money, false},
      {"'S' = CDGERAL", s, true},
      {"'T' > CDGERAL", s, true},
      // dates against 'dd/mm/yyyy' and against day numbers
      {"VENCIMENTO < '15/03/2024'", dates, true},
      {"VENCIMENTO = '14/03/2024'", dates, true},
      {"'14/03/2024' < VENCIMENTO", dates, false},
      {"VENCIMENTO >= '14/03/2024 00:01'", dates, false},
      {"VENCIMENTO = 45365", dates, true},  // day 0 is 30/12/1899
      // field against field
      {"VENCIMENTO < PAGAMENTO", dates, true},
      {"VENCIMENTO >= PAGAMENTO", dates, false},
      {"VALOR > DESCONTO", money, true},
      {"CDGERAL = SITUACAO", Row{{"CDGERAL", "A"}, {"SITUACAO", "A"}}, true},
      {"CDGERAL = SITUACAO", Row{{"CDGERAL", "A"}}, false},
      {"NOT CDGERAL = SITUACAO", Row{{"CDGERAL", "A"}}, true},
      // constants
      {"1 = 1", empty, true},
      {"'a' > 'b'", empty, false},
      {"1 = 1 AND CDGERAL = 'S'", s, true},
      {"'x' IS NULL", empty, false},
      {"5 IS NOT NULL", empty, true},
      // blank texts match everything
      {"", empty, true},
      {" \t\r\n", s, true},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.text);
    CompiledFilter compiled = Compile(c.text, Fields());
    CompiledFilter moved;
    // The characters of a short std::string usually lie inside the string object, so a view of one
    // kept by the filter would point at the old place after this.
    moved = std::move(compiled);  // constants must survive a move
    EXPECT_EQ(moved.Matches(c.row), c.expected);
  }
}

// A filter that was never compiled acts like one from a blank text: it accepts the row and offers
// no terms, so a search has to scan.
TEST(FilterEval, DefaultFilterMatchesEverything) {
  const CompiledFilter none;
  EXPECT_TRUE(none.Matches(Row{}));
  EXPECT_FALSE(none.CandidateTerms().has_value());
}

// Chains are iterated, not nested: a long generated filter must neither refuse nor blow the stack.
TEST(FilterEval, LongChainsStayFlat) {
  std::string ors = "CDLINHA = '0'";
  std::string ands = "VALOR > -1";
  // Starts at 1 because the texts already hold their first comparison, which makes 100000 in each
  // chain.
  for (int i = 1; i < 100000; ++i) {
    ors += " OR CDLINHA = '" + std::to_string(i) + "'";
    ands += " AND VALOR <> " + std::to_string(i);
  }
  const CompiledFilter anyLine = Compile(ors, Fields());
  // 99999 is the last value of the chain, so the evaluation has to reach its end. 100000 is the
  // first value outside it.
  EXPECT_TRUE(anyLine.Matches(Row{{"CDLINHA", "99999"}}));
  EXPECT_FALSE(anyLine.Matches(Row{{"CDLINHA", "100000"}}));
  // Fatal on failure, because the next line reads through the optional.
  ASSERT_TRUE(anyLine.CandidateTerms().has_value());
  EXPECT_EQ(anyLine.CandidateTerms()->size(), 100000u);

  const CompiledFilter noneOf = Compile(ands, Fields());
  // 0.5 is above -1 and equals none of the whole numbers, so the whole AND chain is walked. 77777
  // fails at a single link.
  EXPECT_TRUE(noneOf.Matches(Row{{"VALOR", 0.5}}));
  EXPECT_FALSE(noneOf.Matches(Row{{"VALOR", 77777.0}}));
}

}  // namespace
