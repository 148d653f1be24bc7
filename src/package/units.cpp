#include "package/units.h"

#include "package/life_cycle.h"
#include "package/module_vars.h"

namespace pkg {

const std::vector<UnitEntry>& PackageUnits() {
  // The readers' units set nothing yet; each gets its start and finish here when it has any.
  static const std::vector<UnitEntry> units{
      {"Cli_pag00201", Cli_pag00201::Initialization, Cli_pag00201::Finalization},
      {"Cli_pag00204", nullptr, nullptr},  // Retorno_Bradesco
      {"Cli_pag00205", nullptr, nullptr},  // Retorno_Itau
      {"Cli_pag00207", nullptr, nullptr},  // Retorno_NossaCaixa
      {"Cli_pag00208", nullptr, nullptr},  // Retorno_HSBC
      {"Cli_pag00209", nullptr, nullptr},  // Retorno_Safra
      {"Cli_pag00211", nullptr, nullptr},  // Retorno_Santander
      {"Cli_pag00212", nullptr, nullptr},  // Retorno_Brasil
      {"Cli_pag00213", nullptr, nullptr},  // Retorno_Mercantil
      {"Cli_pag00214", nullptr, nullptr},  // Retorno_Banestes
      {"Cli_pag00215", nullptr, nullptr},  // Retorno_Boston
      {"Cli_pag00216", nullptr, nullptr},  // Retorno_Rural
      {"Cli_pag00217", nullptr, nullptr},  // Retorno_CaixaEconomica
      {"Cli_pag00218", nullptr, nullptr},  // Retorno_Banrisul
      {"Cli_pag00219", nullptr, nullptr},  // Retorno_Sicoob
      {"Cli_pag00220", nullptr, nullptr},  // Retorno_HSBC_266
      {"Cli_pag00221", nullptr, nullptr},  // Retorno_Bradesco_MultiPag
      {"Cli_pag00222", nullptr, nullptr},  // Retorno_Itau_Risco
      {"Cli_pag00248", nullptr, nullptr},  // Retorno_Sicredi
      {"Cli_pag00202", Cli_pag00202::Initialization, Cli_pag00202::Finalization},
      {"Cli_pag00200", Cli_pag00200::Initialization, Cli_pag00200::Finalization},
  };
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
