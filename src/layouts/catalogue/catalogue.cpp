/*
 * Answers which reader, settings, reversals and occurrence tables belong to a bank code, from a
 * constant table built out of readers.inc. The look-ups scan it in order, so the order of entries
 * matters.
 */
#include "layouts/catalogue/catalogue.h"

#include <array>

namespace layouts {

namespace {

// Only the state word Built, compared as text, makes the last member true.
#define CNAB_READER(procedure, unit, frame, codes, chosen, table, settings, reversals, state) \
  CatalogueEntry{#procedure, #unit, Frame::frame, codes, ChosenWhen::chosen, table,           \
                 CompanySettings::settings, reversals, std::string_view(#state) == "Built"},
constexpr CatalogueEntry kEntries[] = {
#include "layouts/catalogue/readers.inc"
};
#undef CNAB_READER

bool Chooses(ChosenWhen when, const ReaderChoice& c) {
  switch (when) {
    case ChosenWhen::Always: return true;
    case ChosenWhen::Padrao2: return c.padraoCnabPag == "2";
    case ChosenWhen::PadraoNot2: return c.padraoCnabPag != "2";
    case ChosenWhen::Layout240: return c.layoutCnab == "240";
    case ChosenWhen::LayoutNot240: return c.layoutCnab != "240";
  }
  return false;
}

}  // namespace

bool CatalogueEntry::ReadsBank(std::string_view code) const {
  if (code.empty()) return false;
  // Matches whole blank-separated codes only: in "1041 104", the code "104" fails at 0, where a
  // "1" follows, and matches at 5.
  for (std::size_t at = 0; (at = bankCodes.find(code, at)) != std::string_view::npos; ++at) {
    const bool starts = at == 0 || bankCodes[at - 1] == ' ';
    const std::size_t end = at + code.size();
    if (starts && (end == bankCodes.size() || bankCodes[end] == ' ')) return true;
  }
  return false;
}

std::span<const CatalogueEntry> Catalogue() { return kEntries; }

const CatalogueEntry* FindReader(const ReaderChoice& choice) {
  for (const CatalogueEntry& e : kEntries)
    if (e.ReadsBank(choice.cnabCode) && Chooses(e.chosenWhen, choice)) return &e;
  return nullptr;
}

// Works from the code alone, since the settings that tell a bank's entries apart may not be loaded
// yet; the bank's first entry decides.
CompanySettings CompanySettingsOf(std::string_view code) {
  for (const CatalogueEntry& e : kEntries)
    if (e.ReadsBank(code)) return e.companySettings;
  return CompanySettings::Never;
}

bool BankHasReversals(std::string_view code) {
  for (const CatalogueEntry& e : kEntries)
    if (e.ReadsBank(code) && e.reversals) return true;
  return false;
}

std::vector<std::string> OccurrenceTablesOf(const ReaderChoice& choice) {
  const CatalogueEntry* e = FindReader(choice);
  if (e && !e->occurrenceTable.empty()) return {std::string(e->occurrenceTable)};
  // "000" is the fallback table, listed once when it is also the bank's own code.
  if (choice.cnabCode.empty() || choice.cnabCode == "000") return {"000"};
  return {choice.cnabCode, "000"};
}

}  // namespace layouts
