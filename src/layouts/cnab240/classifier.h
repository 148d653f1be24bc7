#pragma once
// The occurrence classifier scheme of the CNAB 240 readers: rules from codes to a
// situation, a later applying rule overriding an earlier one, and the codes a bank knows.
#include <array>
#include <span>
#include <string_view>

#include "layouts/core/working_set.h"

namespace layouts::cnab240 {

struct ClassifierRule {
  std::array<std::string_view, 2> codes;  // the rule applies when any of them occurs
  const char* situation;
};

struct Classifier {
  std::span<const ClassifierRule> rules;
  std::span<const std::string_view> known;  // none of them in a text: rejected
};

// A code occurs when a plain substring search finds it, across the 2-character code
// boundaries too ("1002" holds "00"): the banks' files have always been read this way.
const char* Classify(const Classifier& classifier, std::string_view text);

// The rules most banks use: "BD" scheduled, "02" not scheduled, "00" paid (Santander,
// Bradesco MultiPag, Caixa, Banrisul and both HSBC layouts).
inline constexpr ClassifierRule kScheduledCancelledPaidRules[] = {
    {{"BD", ""}, Cli_pag00202::kSituAgendado},
    {{"02", ""}, Cli_pag00202::kSituNaoAgendado},
    {{"00", ""}, Cli_pag00202::kSituLiquidado},
};
inline constexpr std::string_view kScheduledCancelledPaidKnown[] = {"BD", "02", "00"};
inline constexpr Classifier kScheduledCancelledPaid{kScheduledCancelledPaidRules, kScheduledCancelledPaidKnown};

}  // namespace layouts::cnab240
