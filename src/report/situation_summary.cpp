/*
 * Sorts payables by situation code into six running totals and formats amounts in cents with a
 * decimal comma. Add files each payable through SituationOf, while Count and Cents sum the six
 * totals on every call, so the grand total cannot drift from its parts.
 */
#include "report/situation_summary.h"

namespace report {

Situation SituationOf(std::string_view code) {
  if (code == "90") return Situation::Liquidado;
  if (code == "20") return Situation::Agendado;
  if (code == "01") return Situation::Rejeitado;
  if (code == "00") return Situation::NaoAgendado;
  if (code == "30") return Situation::Antecipado;
  return Situation::Outras;
}

const char* SituationKey(Situation s) {
  // Indexed by the enum's value, so the keys must keep the order of Situation.
  static const char* const kKeys[kSituationCount] = {"SIT_90", "SIT_20", "SIT_01", "SIT_00", "SIT_30", "SIT_OUTRAS"};
  return kKeys[static_cast<std::size_t>(s)];
}

void SituationSummary::Add(std::string_view code, std::int64_t cents) {
  SituationTotal& t = totals_[static_cast<std::size_t>(SituationOf(code))];
  ++t.count;
  t.cents += cents;
}

long long SituationSummary::Count() const {
  long long n = 0;
  for (const auto& t : totals_) n += t.count;
  return n;
}

std::int64_t SituationSummary::Cents() const {
  std::int64_t n = 0;
  for (const auto& t : totals_) n += t.cents;
  return n;
}

std::string FormatCents(std::int64_t cents) {
  const bool negative = cents < 0;
  // Unsigned, so the most negative amount has a magnitude too.
  std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // Filled from the end backwards; the longest result, the minimum 64-bit value, takes 26
  // characters.
  char buf[40];
  char* p = buf + sizeof buf;
  *--p = static_cast<char>('0' + v % 10);
  v /= 10;
  *--p = static_cast<char>('0' + v % 10);
  v /= 10;
  *--p = ',';
  int digits = 0;
  // The body runs at least once, so amounts below one unit keep a zero: 5 gives "0,05".
  do {
    if (digits && digits % 3 == 0) *--p = '.';
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    ++digits;
  } while (v);
  if (negative) *--p = '-';
  return std::string(p, buf + sizeof buf);
}

}  // namespace report
