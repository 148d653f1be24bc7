/*
 * Checks the terms a compiled filter offers for an index lookup: field and value pairs of which a
 * matching row must hold at least one. A table of fixed texts pins the exact pairs, and no list at
 * all means that the rows must be scanned. A second test compiles random expressions and runs them
 * over a small set of rows, which proves the same promise without naming the expected terms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "filter_test_rows.h"
#include "platform/filter/filter_expr.h"

namespace {

using filter_test::FieldIndex;
using filter_test::Fields;
using filter_test::Row;
using plat::filter::Compile;
using Terms = std::vector<std::pair<std::string, std::string>>;  // field name, value

// Terms carry a field index, so the name comes back as Fields() spells it: idheaderlote in the
// text gives IDHEADERLOTE here. The result is nullopt, not an empty list, when the filter offers
// no terms.
std::optional<Terms> CandidatesOf(const std::string& text) {
  const auto compiled = Compile(text, Fields());
  if (!compiled.CandidateTerms()) return std::nullopt;
  Terms out;
  for (const auto& t : *compiled.CandidateTerms()) out.emplace_back(Fields().at(t.field).name, t.value);
  return out;
}

struct CandidateCase {
  const char* text;
  std::optional<Terms> expected;
};

// The comparison is of whole vectors, so the order of the terms counts too: they come in the order
// of the text. An OR needs terms on both sides, since a row may match through either one. An AND
// needs them on one side only, since a matching row satisfies both.
TEST(FilterCandidates, EqualitiesOnStringFieldsReachTheIndex) {
  const std::optional<Terms> scan;
  const CandidateCase cases[] = {
      {"IDHEADERLOTE = '12'", Terms{{"IDHEADERLOTE", "12"}}},
      {"'12' = idheaderlote", Terms{{"IDHEADERLOTE", "12"}}},
      {"[NOME COMPLETO] = 'D''Ávila'", Terms{{"NOME COMPLETO", "D'Ávila"}}},
      {"((CDGERAL = 'S'))", Terms{{"CDGERAL", "S"}}},
      {"CDGERAL = 'S'OR CDLINHA = '0000000007'", Terms{{"CDGERAL", "S"}, {"CDLINHA", "0000000007"}}},
      {"CDGERAL = 'S' OR (CDLINHA = '1' OR CDLINHA = '2')",
       Terms{{"CDGERAL", "S"}, {"CDLINHA", "1"}, {"CDLINHA", "2"}}},
      // AND: the side with terms, the smaller one, the left one on a tie
      {"NOT BOLETO IS NULL AND SITUACAO = 'S'", Terms{{"SITUACAO", "S"}}},
      {"CDGERAL = 'S' AND VALOR > 1", Terms{{"CDGERAL", "S"}}},
      {"CDGERAL = 'S' AND CDLINHA = '1'", Terms{{"CDGERAL", "S"}}},
      {"(CDGERAL = 'S' OR CDGERAL = 'N') AND CDLINHA = '1'", Terms{{"CDLINHA", "1"}}},
      {"(CDGERAL = 'S' OR CDGERAL = 'N') AND (CDLINHA = '1' OR CDLINHA = '2')",
       Terms{{"CDGERAL", "S"}, {"CDGERAL", "N"}}},
      {"(CDGERAL = 'S' OR CDLINHA = '1') AND VALOR > 0", Terms{{"CDGERAL", "S"}, {"CDLINHA", "1"}}},
      {"VALOR > 0 AND (SITUACAO = 'A' OR SITUACAO = 'B') AND CDLINHA = '1'", Terms{{"CDLINHA", "1"}}},
      {"1 = 1 AND CDGERAL = 'S'", Terms{{"CDGERAL", "S"}}},
      // only a scan finds these
      {"CDGERAL = 'S' OR VALOR = 1", scan},
      {"CDGERAL = 'S' OR NOT CDLINHA = '1'", scan},
      {"NOT CDGERAL = 'S'", scan},
      {"NOT (CDGERAL = 'S' OR CDLINHA = '1')", scan},
      {"CDGERAL <> 'S'", scan},
      {"CDGERAL >= 'S'", scan},
      {"CDGERAL IS NULL", scan},
      {"CDGERAL = SITUACAO", scan},
      {"VALOR = 1", scan},
      {"VENCIMENTO = '01/01/2024'", scan},
      {"1 = 1 OR CDGERAL = 'S'", scan},
      {"", scan},
      {"   ", scan},
  };
  for (const CandidateCase& c : cases) {
    // Puts the filter text into a failure message, which would otherwise show only the two term
    // lists.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CandidatesOf(c.text), c.expected);
  }
}

// Random expressions over small domains: every row that matches must be in the
// candidate set, or the index would hide rows from the user.
class ExpressionGenerator {
 public:
  explicit ExpressionGenerator(unsigned seed) : rng_(seed) {}

  // Depth 0 gives an atom, so the recursion ends. Above that, one draw in four gives an atom
  // early, and the others give a NOT, an AND chain or an OR chain. Chains stand in parentheses, so
  // a NOT before one negates the whole chain.
  std::string Make(int depth) {
    static const char* const atoms[] = {
        "CDGERAL = 'a'", "'b' = CDLINHA",   "CDLINHA = 'a'",       "CDGERAL = 'b'",
        "CDGERAL <> 'b'", "CDLINHA IS NULL", "CDGERAL IS NOT NULL", "VALOR > 1",
        "CDGERAL = CDLINHA", "1 = 1", "'a' = 'b'"};
    const int pick = depth == 0 ? 0 : Pick(4);
    if (pick == 0) return atoms[Pick(std::size(atoms))];
    if (pick == 1) return "NOT " + Make(depth - 1);
    std::string text = "(" + Make(depth - 1);
    const char* keyword = pick == 2 ? " AND " : " OR ";
    // One to three further operands, so a chain has two to four.
    for (int n = 1 + Pick(3); n > 0; --n) text += keyword + Make(depth - 1);
    return text + ")";
  }

 private:
  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }
  std::mt19937 rng_;
};

// Three values for each of three fields make 27 rows. They cover the atoms' domains: null, 'a' and
// 'b' for the strings, and null, 1 and 2 for VALOR, so that VALOR > 1 is true for one number and
// false for the other.
std::vector<Row> AllRows() {
  const plat::Value strings[] = {std::monostate{}, std::string("a"), std::string("b")};
  const plat::Value numbers[] = {std::monostate{}, 1.0, 2.0};
  std::vector<Row> rows;
  for (const auto& g : strings)
    for (const auto& l : strings)
      for (const auto& v : numbers) {
        Row r;
        r.Set(FieldIndex("CDGERAL"), g);
        r.Set(FieldIndex("CDLINHA"), l);
        r.Set(FieldIndex("VALOR"), v);
        rows.push_back(r);
      }
  return rows;
}

TEST(FilterCandidates, CandidateSetHoldsEveryMatchingRow) {
  const std::vector<Row> rows = AllRows();
  // The fixed seed makes a failing expression come up again on the next run.
  ExpressionGenerator gen(20240314);
  int withTerms = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = gen.Make(4);
    const auto compiled = Compile(text, Fields());
    const auto& terms = compiled.CandidateTerms();
    if (!terms) continue;
    ++withTerms;
    for (const Row& row : rows) {
      if (!compiled.Matches(row)) continue;
      bool covered = false;
      // IsNull has to come first, because GetString of a test row throws on a null cell.
      for (const auto& t : *terms) covered = covered || (!row.IsNull(t.field) && row.GetString(t.field) == t.value);
      ASSERT_TRUE(covered) << text;
    }
  }
  EXPECT_GT(withTerms, 100);  // the generator must exercise the index path at all
}

}  // namespace
