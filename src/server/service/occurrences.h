#pragma once
// The banks' occurrence codes: which table a return is read against, the codes of a row,
// and their descriptions.
#include <map>
#include <string>
#include <vector>

#include "server/db/database.h"

namespace srv {

// Tables to search, in order, for a return of the bank's reader (the readers' catalogue
// names them): Bradesco's own 500-position layout has its own codes; its CNAB 240
// standard (IDPADRCNABPAG "2") and every other bank use FEBRABAN's, the bank's own first.
std::vector<std::string> OccurrenceTables(const std::string& cdBancCnab, const std::string& idPadrCnabPag);

// The codes in a row's OCORRENCIA, cut every `width` characters ("2" or "3" in PSOCORR;
// anything else counts as 2); blank codes are skipped.
std::vector<std::string> SplitOccurrences(const std::string& text, const std::string& psOcorr);

struct OccurrenceInfo {
  std::string description;
  std::string category;
  bool reversal = false;
};

class OccurrenceBook {
 public:
  OccurrenceBook(db::Database& db, std::vector<std::string> tables);
  const OccurrenceInfo* Find(const std::string& code) const;
  // "JB - DOC/TED/Títulos devolvidos e estornados": always begins with the code.
  std::string Describe(const std::string& code) const;
  bool IsReversal(const std::string& code) const;

 private:
  std::map<std::string, OccurrenceInfo> codes_;
};

}  // namespace srv
