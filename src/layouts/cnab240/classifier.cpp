/*
 * Turns a text of occurrences into one situation. A blank text has no return yet; otherwise the
 * last applying rule decides, but only when the text also holds a known code, and without one it
 * is rejected.
 */
#include "layouts/cnab240/classifier.h"

#include "layouts/core/working_set.h"
#include "platform/text.h"

namespace layouts::cnab240 {

namespace {

// Searching for an empty code would succeed at position 0, so without the first test a rule with a
// single code would apply to any text.
bool Occurs(std::string_view text, std::string_view code) {
  return !code.empty() && text.find(code) != std::string_view::npos;
}

}  // namespace

const char* Classify(const Classifier& classifier, std::string_view text) {
  if (plat::EmptyString(text)) return Cli_pag00202::kSituSemRetorno;
  const char* result = Cli_pag00202::kSituSemRetorno;
  for (const ClassifierRule& rule : classifier.rules)
    if (Occurs(text, rule.codes[0]) || Occurs(text, rule.codes[1])) result = rule.situation;
  // Kept apart from the rules: a known code that no rule names leaves kSituSemRetorno instead of a
  // rejection.
  bool known = false;
  for (std::string_view code : classifier.known) known = known || Occurs(text, code);
  return known ? result : Cli_pag00202::kSituRejeitado;
}

}  // namespace layouts::cnab240
