#pragma once
// The package's units and their start and finish, run explicitly in the order the
// package lists them, so nothing hangs on the order of static initialisation.
#include <functional>
#include <string>
#include <vector>

namespace pkg {

struct UnitEntry {
  std::string name;
  std::function<void()> initialization;  // may be empty: the unit has nothing to set
  std::function<void()> finalization;
};

// Filter dialog, the eighteen reader units of the catalogue (each registers its reader
// with the import dialog's dispatch), import dialog, browser.
const std::vector<UnitEntry>& PackageUnits();

// Starts the units in order; finishes them in reverse order.
void StartUnits(const std::vector<UnitEntry>& units);
void FinishUnits(const std::vector<UnitEntry>& units);

// Loading and unloading of the package. Finishing first releases the screens still
// alive, then finishes the units. Both are idempotent.
void StartPackage();
void FinishPackage();
bool PackageStarted();

}  // namespace pkg
