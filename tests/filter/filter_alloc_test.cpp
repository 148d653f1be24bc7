#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "filter_test_rows.h"
#include "platform/datetime.h"
#include "platform/filter/filter_expr.h"

// Counts every allocation of this test program, so Matches can be shown to make none:
// it runs once per row of sets with a million rows.
namespace {
std::atomic<long> g_allocations{0};
}

// g++ sees malloc behind new and free behind delete and takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using filter_test::Fields;
using filter_test::Row;

TEST(FilterEval, MatchesAllocatesNothing) {
  const auto compiled = plat::filter::Compile(
      "(CDGERAL = 'S'OR CDLINHA >= 'um texto longo que nao cabe em SSO') AND NOT BOLETO IS NULL "
      "AND VALOR > -1 AND VENCIMENTO < '01/01/2030' AND CDGERAL <> SITUACAO AND VALOR >= DESCONTO "
      "AND 1 = 1",
      Fields());
  const Row rows[] = {
      Row{},
      Row{{"CDGERAL", "S"}, {"BOLETO", "b"}, {"SITUACAO", "N"}, {"VALOR", 2.0}, {"DESCONTO", 1.0},
          {"VENCIMENTO", plat::TryEncodeDate(2024, 5, 1).value()}},
  };
  ASSERT_TRUE(compiled.Matches(rows[1]));
  const long before = g_allocations.load();
  int hits = 0;
  for (int i = 0; i < 1000; ++i)
    for (const Row& row : rows) hits += compiled.Matches(row);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(hits, 1000);
}

}  // namespace
