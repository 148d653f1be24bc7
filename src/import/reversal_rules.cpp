/*
 * Turns the server's reversal flags and counts into the next step and the closing message key, as
 * pure functions.
 */
#include "import/reversal_rules.h"

namespace Cli_pag00202 {

ReversalStep NextReversalStep(const std::string& parametersOk, const std::string& settledReversed) {
  if (settledReversed != "S") return ReversalStep::Nothing;
  if (parametersOk == "N") return ReversalStep::TellMissing;
  if (parametersOk == "S") return ReversalStep::AskOperator;
  return ReversalStep::Nothing;
}

// Counts 0 and 0 give "EstornoNReal"; a negative count gives the empty key.
std::string ReversalOutcomeKey(long long failed, long long reversed) {
  if (failed >= 0 && reversed == 0) return "EstornoNReal";
  if (reversed >= 1 && failed == 0) return "EstornoSucesso";
  if (reversed >= 1 && failed >= 1) return "EstornoIncomp";
  return {};
}

}  // namespace Cli_pag00202
