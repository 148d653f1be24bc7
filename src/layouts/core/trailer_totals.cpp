/*
 * Compares the totals stated in a trailer with a Tally of what was read, and records a problem for
 * each mismatch. Figures that yield no number are skipped; counts may wrap at the width of their
 * field, while amounts must agree to the cent. The Tally must be complete before CheckTrailer
 * runs.
 */
#include "layouts/core/trailer_totals.h"

#include <cstdint>
#include <optional>
#include <string>

#include "layouts/core/reading_core.h"
#include "platform/amount.h"

namespace layouts {

namespace {

std::optional<std::int64_t> NumberAt(std::string_view text, Pos at) {
  // Without this test a field the layout lacks would pass the length check below and read as 0,
  // then be compared.
  if (at.length == 0) return std::nullopt;
  const std::string_view field = Raw(text, at);
  if (field.size() != static_cast<std::size_t>(at.length)) return std::nullopt;  // cut off
  std::int64_t v = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// 1.234,56, as the operator reads amounts.
std::string BrazilianAmount(std::int64_t cents) {
  std::string whole = std::to_string(cents / 100);
  // Dots go in from the right, so an insertion does not shift the places still to come: 1234567
  // cents gives "12345", then "12.345", then "12.345,67".
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ".");
  const int rest = static_cast<int>(cents % 100);
  return whole + "," + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void Difference(ReadingCore& core, long long line, std::string_view key, const std::string& stated,
                const std::string& read) {
  std::string text = core.msgPadrao.Msg(key);
  for (const std::string* part : {&stated, &read}) {
    const auto at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, *part);
  }
  core.Grava_Erro(line, text, "S");
}

// A count beyond its field's digits wraps, as the banks' own counters do.
bool SameCount(std::int64_t stated, long long read, Pos at) {
  // A two-digit field gives a modulus of 100, so 105 records read agree with a stated 05. The loop
  // stops before the modulus could overflow.
  std::int64_t modulus = 1;
  for (int i = 0; i < at.length && modulus <= INT64_MAX / 10; ++i) modulus *= 10;
  return stated == read % modulus;
}

}  // namespace

void Tally::AddPaid(const plat::Field& vrPago) {
  if (!vrPago.IsNull()) cents += plat::DoubleToCents(vrPago.AsFloat());
}

void CheckTrailer(ReadingCore& core, const Line& trailer, const TrailerTotals& at, const Tally& read) {
  if (auto stated = NumberAt(trailer.text, at.records); stated && !SameCount(*stated, read.records, at.records))
    Difference(core, trailer.number, "TRAILER_QTDREG", std::to_string(*stated), std::to_string(read.records));
  if (auto stated = NumberAt(trailer.text, at.amount); stated && read.amountComparable && *stated != read.cents)
    Difference(core, trailer.number, "TRAILER_VALOR", BrazilianAmount(*stated), BrazilianAmount(read.cents));
  if (auto stated = NumberAt(trailer.text, at.batches); stated && !SameCount(*stated, read.batches, at.batches))
    Difference(core, trailer.number, "TRAILER_QTDLOTES", std::to_string(*stated), std::to_string(read.batches));
}

}  // namespace layouts
