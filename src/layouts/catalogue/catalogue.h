#pragma once
// The catalogue of readers: which reader reads a bank's return, with what the dialog, the
// package and the server need to know of it. Data only: the server reads it too.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layouts {

enum class Frame { FixedWidth, Cnab240 };
// The company's CNAB settings for the bank that select a reader.
enum class ChosenWhen { Always, Padrao2, PadraoNot2, Layout240, LayoutNot240 };
enum class CompanySettings { Never, AtReadPass, AtBankLookup };

struct CatalogueEntry {
  std::string_view procedure;  // "Retorno_Bradesco"
  std::string_view unit;       // "Cli_pag00204"
  Frame frame;
  std::string_view bankCodes;  // CNAB codes separated by blanks
  ChosenWhen chosenWhen;
  std::string_view occurrenceTable;  // "" for FEBRABAN's with the bank's own first
  CompanySettings companySettings;
  bool reversals;
  bool built;

  bool ReadsBank(std::string_view cnabCode) const;
};

struct ReaderChoice {
  std::string cnabCode;       // CDBANCCNAB of the chosen bank
  std::string padraoCnabPag;  // IDPADRCNABPAG of the company's bank settings
  std::string layoutCnab;     // IDLAYOUTCNAB of the company's bank settings
};

std::span<const CatalogueEntry> Catalogue();
// The reader that reads the choice, built or not; null when the bank has none.
const CatalogueEntry* FindReader(const ReaderChoice& choice);
// When cdsEmprBanc is filled for the bank (the same for all its readers).
CompanySettings CompanySettingsOf(std::string_view cnabCode);
// Whether the bank's returns may hold reversals.
bool BankHasReversals(std::string_view cnabCode);
// The server's occurrence tables for a return of the choice, in search order.
std::vector<std::string> OccurrenceTablesOf(const ReaderChoice& choice);

}  // namespace layouts
