/*
 * Builds the table from reader names to functions by including the catalogue twice, each time with
 * another meaning for CNAB_READER: first to declare the functions, then to list them.
 */
#include "layouts/procedures.h"

#include <string_view>
#include <utility>

// Each built reader's procedure, declared from its catalogue row.
#define CNAB_DECLARE_Built(procedure, unit) \
  namespace unit {                          \
  void procedure(layouts::ReaderSite& site); \
  }
#define CNAB_DECLARE_Planned(procedure, unit)
// Pastes the row's state into a macro name, so a state other than Built or Planned does not
// compile.
#define CNAB_READER(procedure, unit, frame, codes, chosen, table, settings, reversals, state) \
  CNAB_DECLARE_##state(procedure, unit)
#include "layouts/catalogue/readers.inc"
#undef CNAB_READER

namespace layouts {

namespace {

#define CNAB_ENTRY_Built(procedure, unit) {#procedure, &unit::procedure},
// Keeps the name without referring to a function, so none has to exist.
#define CNAB_ENTRY_Planned(procedure, unit) {#procedure, nullptr},
#define CNAB_READER(procedure, unit, frame, codes, chosen, table, settings, reversals, state) \
  CNAB_ENTRY_##state(procedure, unit)
constexpr std::pair<std::string_view, ReaderProcedure> kProcedures[] = {
#include "layouts/catalogue/readers.inc"
};
#undef CNAB_READER

}  // namespace

ReaderProcedure ProcedureOf(std::string_view procedure) {
  for (const auto& [name, fn] : kProcedures)
    if (name == procedure) return fn;
  return nullptr;
}

}  // namespace layouts
