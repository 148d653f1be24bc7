/*
 * Joins the catalogue, which maps a choice to a procedure name, with a registry that maps that
 * name to a callable reader.
 */
#include "import/reader_dispatch.h"

#include <map>

namespace Cli_pag00202 {

namespace {
// A function-local static is built on first use, so readers can register during static
// initialization whatever the order of their units.
std::map<std::string, Reader, std::less<>>& Registry() {
  static std::map<std::string, Reader, std::less<>> readers;
  return readers;
}
}  // namespace

std::string ReaderNameFor(const ReaderChoice& choice) {
  const layouts::CatalogueEntry* entry = layouts::FindReader(choice);
  return entry ? std::string(entry->procedure) : std::string();
}

Reader ReaderFor(const ReaderChoice& choice) {
  const layouts::CatalogueEntry* entry = layouts::FindReader(choice);
  if (!entry) return {};
  auto it = Registry().find(entry->procedure);
  return it == Registry().end() ? Reader() : it->second;
}

void RegisterReader(const std::string& procedure, Reader reader) { Registry()[procedure] = std::move(reader); }
void UnregisterReader(const std::string& procedure) { Registry().erase(procedure); }

}  // namespace Cli_pag00202
