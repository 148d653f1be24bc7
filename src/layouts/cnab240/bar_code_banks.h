#pragma once
// What the readers of Caixa and Banrisul share: a row of differences that differs only in
// the account's place and whether problems disable "Importar".
#include <string_view>

#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/core/working_set.h"

namespace layouts::cnab240::bar_code_banks {

inline Rules RulesOf(std::string_view bankCode, Pos account, bool problemsDisableConfirma) {
  Rules rules{.bankCode = bankCode,
              .inscription = InscriptionCheck::Exact,
              .headerChecksDisableConfirma = problemsDisableConfirma,
              .batch = {.agency = {54, 4}, .account = account},
              .movement = {15, 1},
              .adjustDocument = true,
              .atBatchTrailer = &kScheduledCancelledPaid,
              .walk = kWalk240};
  rules.walk.lineCheckDisablesConfirma = problemsDisableConfirma;
  return rules;
}

}  // namespace layouts::cnab240::bar_code_banks
