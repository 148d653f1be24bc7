/*
 * Feeds damaged filter texts to Compile and runs those that compile. Half of the texts are random
 * characters and half are beginnings of valid filters, some with one byte changed. Survive decides
 * what counts as a failure.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "filter_test_rows.h"
#include "platform/datetime.h"
#include "platform/filter/filter_expr.h"

namespace {

using filter_test::Fields;
using filter_test::Row;

// Compiles and runs whatever comes; only FilterError may come out, at a position inside the text.
void Survive(const std::string& text, const std::vector<Row>& rows) {
  try {
    const auto compiled = plat::filter::Compile(text, Fields());
    // The answers don't matter here, but a read of the wrong kind makes the test row throw, and
    // that exception is not caught.
    for (const Row& row : rows) compiled.Matches(row);
  } catch (const plat::FilterError& e) {
    // Equality is allowed, since a fault at the end of the text has its length as position.
    ASSERT_LE(e.position(), text.size()) << text;
  }
}

TEST(FilterFuzz, RandomBytesAndTruncationsNeverCrash) {
  const std::vector<Row> rows = {
      Row{},
      Row{{"CDGERAL", "S"}, {"CDLINHA", "0000000007"}, {"VALOR", 1.5},
          {"VENCIMENTO", plat::TryEncodeDate(2024, 1, 31).value()}, {"NOME COMPLETO", "x"}},
  };
  const std::string valid[] = {
      "NOT BOLETO IS NULL AND SITUACAO = 'S'",
      "CDGERAL = 'S'OR CDLINHA = '0000000007'",
      "(VALOR >= -10.25 OR NOT (VENCIMENTO < '31/12/2024 10:30')) AND [NOME COMPLETO] <> 'D''Ávila'",
      "CDGERAL IS NOT NULL AND VENCIMENTO <= PAGAMENTO AND 'a' < CDLINHA",
  };
  const std::string alphabet = "()[]'=<>!-.,0123456789 \t\nANDORNOTISNULLandor_CDGERALVALORVENCIMENTO\x80\xc3\xa9\xff";
  std::mt19937 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (i % 2 == 0) {
      const std::size_t n = rng() % 40;
      for (std::size_t k = 0; k < n; ++k)
        text += (rng() % 8 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    } else {
      const std::string& source = valid[rng() % std::size(valid)];
      // The + 1 lets the uncut text come up too.
      text = source.substr(0, rng() % (source.size() + 1));
      if (rng() % 3 == 0 && !text.empty()) text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
    }
    // An ASSERT inside Survive leaves only Survive, so this is what stops the loop.
    ASSERT_NO_FATAL_FAILURE(Survive(text, rows));
  }
}

}  // namespace
