/*
 * Checks one detail's company number against the company of the import and records what differs,
 * leaving the detail itself untouched.
 */
#include "layouts/fixed/inscription.h"

#include "layouts/core/reading_core.h"
#include "platform/text.h"

namespace layouts::fixed {

bool CheckInscription(ReaderSite& site, const Line& line, Pos type, Pos number, const char* flag) {
  ReadingCore& core = site.Core();
  bool recorded = false;
  const std::string_view kind = Raw(line.text, type);
  if (plat::EmptyString(kind)) {
    core.Problem(line.number, "TPINSC_NINF", flag);
    recorded = true;
  }
  std::string inscription = Text(line.text, number);
  // Drops the padding in front of an 11-digit number: "00012345678901" is compared as
  // "12345678901".
  if (kind == "02") inscription = plat::Right(inscription, 11);
  if (inscription != site.CompanyInscription()) {
    core.Problem(line.number, "CDINSC_NCAD", flag);
    recorded = true;
  }
  return recorded;
}

}  // namespace layouts::fixed
