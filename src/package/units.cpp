/*
 * Builds the package's list of units once and runs its start and finish hooks. The catalogue's
 * readers sit between the two dialogs, so they are registered before the import dialog's own start
 * and removed only after its finish. One flag pairs StartPackage with FinishPackage.
 */
#include "package/units.h"

#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "import/reader_dispatch.h"
#include "layouts/catalogue/catalogue.h"
#include "layouts/procedures.h"

namespace pkg {

namespace {

UnitEntry ReaderUnit(const layouts::CatalogueEntry& entry) {
  // The hooks capture their own copy of the name, so they do not depend on the catalogue entry
  // when they run later.
  const std::string procedure(entry.procedure);
  layouts::ReaderProcedure read = layouts::ProcedureOf(entry.procedure);
  // An entry without a procedure keeps its place in the list with empty hooks, which StartUnits
  // and FinishUnits skip.
  if (!read) return {std::string(entry.unit), nullptr, nullptr};
  return {std::string(entry.unit), [procedure, read] { Cli_pag00202::RegisterReader(procedure, read); },
          [procedure] { Cli_pag00202::UnregisterReader(procedure); }};
}

}  // namespace

const std::vector<UnitEntry>& PackageUnits() {
  // Built on the first call and then reused, so start and finish walk the same list.
  static const std::vector<UnitEntry> units = [] {
    std::vector<UnitEntry> list{{"Cli_pag00201", Cli_pag00201::Initialization, Cli_pag00201::Finalization}};
    for (const layouts::CatalogueEntry& entry : layouts::Catalogue()) list.push_back(ReaderUnit(entry));
    list.push_back({"Cli_pag00202", Cli_pag00202::Initialization, Cli_pag00202::Finalization});
    list.push_back({"Cli_pag00200", Cli_pag00200::Initialization, Cli_pag00200::Finalization});
    return list;
  }();
  return units;
}

void StartUnits(const std::vector<UnitEntry>& units) {
  for (const UnitEntry& u : units)
    if (u.initialization) u.initialization();
}

void FinishUnits(const std::vector<UnitEntry>& units) {
  for (auto it = units.rbegin(); it != units.rend(); ++it)
    if (it->finalization) it->finalization();
}

namespace {
bool g_started = false;
}

void StartPackage() {
  if (g_started) return;
  StartUnits(PackageUnits());
  g_started = true;
}

void FinishPackage() {
  if (!g_started) return;
  ReleaseScreens();
  FinishUnits(PackageUnits());
  g_started = false;
}

bool PackageStarted() { return g_started; }

}  // namespace pkg
