#pragma once
// What the import dialog says after a reversal request, from the server's answers.
#include <string>

namespace Cli_pag00202 {

enum class ReversalStep {
  Nothing,       // nothing to undo, or nothing more to do
  TellMissing,   // "ExcluNReal": the credit type for reversals is not set up
  AskOperator,   // "Estorno": settled payables were reversed by the bank
};

// VerificaEstorno's two flags: [0] parameters name the credit type, [1] reversed payables are settled.
ReversalStep NextReversalStep(const std::string& parametersOk, const std::string& settledReversed);

// Message key after GeraEstorno's counts (failed, reversed); empty when none applies.
std::string ReversalOutcomeKey(long long failed, long long reversed);

}  // namespace Cli_pag00202
