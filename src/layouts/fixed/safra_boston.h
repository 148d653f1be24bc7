#pragma once
// The reading that Safra and BankBoston share: the header's checks, the inscription and
// keys of a detail, and its split into settled ("L" at 108) and unsettled.
#include <span>
#include <string_view>

#include "layouts/core/layout.h"
#include "layouts/core/reader_site.h"

namespace layouts::fixed::safra_boston {

// A code the occurrence text holds, and the situation it gives.
struct CodeRule {
  std::string_view code;
  const char* situation;
};

struct Bank {
  std::string_view cnabCode;           // what the header's 77-79 must hold
  RecordLayout settled;                // amounts and payment date of a settled detail
  Pos furtherCodes;                    // codes of an unsettled detail
  std::span<const CodeRule> rules;     // the classifier, a later rule overriding an earlier
  // Situation of a settled detail from its occurrence and its classification.
  const char* (*settledSituation)(std::string_view occurrence, const char* classified);
};

// "10" for a blank text, "01" when it holds none of the known codes "01" to "06", else
// "10" changed by each rule whose code it holds.
const char* Classify(std::string_view occurrence, std::span<const CodeRule> rules);

void ReadReturn(ReaderSite& site, const Bank& bank);

}  // namespace layouts::fixed::safra_boston
