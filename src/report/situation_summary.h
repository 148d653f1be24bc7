#pragma once
// Counts and amounts of a return's payables by CNAB situation: what the bar picture and
// the report's totals show.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace report {

// The situations in the order the picture lays them out; Outras takes any other code
// ("10" and what no reader should write), so no payable drops out of the totals.
enum class Situation { Liquidado, Agendado, Rejeitado, NaoAgendado, Antecipado, Outras };
inline constexpr std::size_t kSituationCount = 6;

Situation SituationOf(std::string_view code);
// Message key of the situation's name in the report's table.
const char* SituationKey(Situation s);

struct SituationTotal {
  long long count = 0;
  std::int64_t cents = 0;
};

class SituationSummary {
 public:
  void Add(std::string_view code, std::int64_t cents);
  const SituationTotal& Of(Situation s) const { return totals_[static_cast<std::size_t>(s)]; }
  long long Count() const;
  std::int64_t Cents() const;

 private:
  std::array<SituationTotal, kSituationCount> totals_{};
};

// 1234567 -> "12.345,67"; negatives keep their sign.
std::string FormatCents(std::int64_t cents);

}  // namespace report
