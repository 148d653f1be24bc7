/*
 * Cuts a return's occurrence text into codes and looks them up in a book loaded once from
 * OCORRBANCO. After the constructor the book is only read, so lookups make no further queries.
 */
#include "server/service/occurrences.h"

#include "layouts/catalogue/catalogue.h"
#include "platform/text.h"
#include "server/db/sql.h"

namespace srv {

std::vector<std::string> OccurrenceTables(const std::string& cdBancCnab, const std::string& idPadrCnabPag) {
  return layouts::OccurrenceTablesOf({plat::Ajusta(cdBancCnab, 3), plat::AllTrim(idPadrCnabPag), {}});
}

std::vector<std::string> SplitOccurrences(const std::string& text, const std::string& psOcorr) {
  std::size_t width = plat::AllTrim(psOcorr) == "3" ? 3 : 2;
  // Trimming comes before cutting, so leading blanks don't shift the codes.
  std::string t = plat::AllTrim(text);
  std::vector<std::string> out;
  // The last piece may be shorter than the width: "00BDX" gives 00, BD and X at width 2, but 00B
  // and DX at width 3.
  for (std::size_t i = 0; i < t.size(); i += width) {
    std::string code = plat::AllTrim(t.substr(i, width));
    if (!code.empty()) out.push_back(code);
  }
  return out;
}

OccurrenceBook::OccurrenceBook(db::Database& db, std::vector<std::string> tables) {
  // Earlier tables win: a bank's own code replaces FEBRABAN's.
  for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
    auto rows = db::Select(db.session(),
                           "SELECT CDOCORR, DSOCORR, IDCATEGORIA, IDESTORNO FROM OCORRBANCO WHERE CDTABELA = :t",
                           {db::P("t", *it)});
    // Assignment overwrites, so loading from the last table to the first leaves the first table's
    // entry in place for a code found in both.
    for (std::size_t r = 0; r < rows.size(); ++r)
      codes_[rows.Str(r, "CDOCORR")] = {rows.Str(r, "DSOCORR"), rows.Str(r, "IDCATEGORIA"),
                                        rows.Str(r, "IDESTORNO") == "S"};
  }
}

// The pointer refers to the book's own entry and is valid only while the book lives; null means an
// unknown code.
const OccurrenceInfo* OccurrenceBook::Find(const std::string& code) const {
  auto it = codes_.find(code);
  return it == codes_.end() ? nullptr : &it->second;
}

std::string OccurrenceBook::Describe(const std::string& code) const {
  const auto* info = Find(code);
  return plat::Left(code + " - " + (info ? info->description : std::string("Ocorrência não cadastrada para o banco")),
                    200);
}

// An unknown code counts as no reversal.
bool OccurrenceBook::IsReversal(const std::string& code) const {
  const auto* info = Find(code);
  return info && info->reversal;
}

}  // namespace srv
