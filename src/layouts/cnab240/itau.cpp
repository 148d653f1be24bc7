// Itaú and Sicredi CNAB 240 return: every segment read, A, J, N and O as payments, the
// others with the keys of the payment before them; classified at the batch trailer.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/cnab240_readers.h"
#include "layouts/cnab240/itau_layout.h"
#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"

namespace Cli_pag00205 {

namespace {

using namespace layouts::cnab240;
using namespace Cli_pag00202;  // situation codes

constexpr ClassifierRule kRules[] = {
    {{"BD", "BE"}, kSituAgendado},
    {{"CE", "NE"}, kSituNaoAgendado},
    {{"00", ""}, kSituLiquidado},
};
// "AE" and "IR" are listed here although no rule above names them.
constexpr std::string_view kKnown[] = {"00", "AE", "BD", "BE", "CE", "IR", "NE"};
constexpr Classifier kClassifier{kRules, kKnown};

// Finds the row by either of its codes: "03" matches the second code of the "02" row. An empty
// second code is skipped, as it only means the row has one code. The reference stays valid because
// the table is static.
const layout::TaxPlaces& PlacesOf(std::string_view code) {
  for (const layout::TaxPlaces& p : layout::kTaxPlaces)
    if (p.codes[0] == code || (!p.codes[1].empty() && p.codes[1] == code)) return p;
  // An unlisted code, such as "07", gets the last row, so that row must stay last in the table.
  return std::end(layout::kTaxPlaces)[-1];
}

}  // namespace

// The bank code only feeds the file header check; tables, rules and classifier are the same for
// both banks.
void ReadItauLayout(layouts::ReaderSite& site, std::string_view bankCode) {
  layouts::ReadingCore& core = site.Core();
  Rules rules{.bankCode = bankCode,
              .inscription = InscriptionCheck::WithBranchLookup,
              .batch = {.agency = {53, 5}, .account = {59, 12}, .accountSuffix = {72, 1}},
              .movement = {15, 3},
              .atBatchTrailer = &kClassifier,
              .walk = kWalk240};
  rules.walk.endOfLine = layouts::EndOfLine::PostOrCancel;

  plat::Field dueDate = core.cdsRetorno.FieldByName("DTVENCIMENTO");
  // Segment J's table has no surcharge field, so a literal "0" goes through the usual call.
  const auto noSurcharge = [&](const Detail& d) { core.CNAB_VrAcrescimo(d.line.type, d.line.number, "0"); };
  // Runs in the values step of segment N, whose table stores only NOSSONUMERO, and that in the
  // keys step. Dates and amount come from here: for "04" the due date is at 134, the payment date
  // at 142 and the amount at 120.
  const auto taxSegment = [&](const Detail& d) {
    const auto& line = d.line;
    const layout::TaxPlaces& at = PlacesOf(layouts::Raw(line.text, layouts::PosOf(layout::kSegmentN, "TRIBUTO")));
    dueDate.SetAsDateTime(core.StringToDate(layouts::Raw(line.text, at.due), "ddmmyyyy"));
    core.CNAB_DtPagamento(line.type, line.number, layouts::Raw(line.text, at.paid), "ddmmyyyy");
    core.CNAB_VrPagamento(line.type, line.number, layouts::Raw(line.text, at.amount));
    core.CNAB_VrAcrescimo(line.type, line.number, "0");
  };
  // N and O name no bankNumber, so a blank NOSSONUMERO is reported for A and J alone.
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps, .bankNumber = "NOSSONUMERO"},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps, .bankNumber = "NOSSONUMERO",
       .values = noSurcharge},
      {.letter = 'N', .layout = layout::kSegmentN, .steps = kPaymentSteps, .values = taxSegment},
      {.letter = 'O', .layout = layout::kSegmentO, .steps = kPaymentSteps},
  };
  const Segment other{.layout = layout::kSegmentOther, .steps = kCarriedSteps};
  RunFrame(site, rules, segments, other);
}

void Retorno_Itau(layouts::ReaderSite& site) { ReadItauLayout(site, "341"); }

}  // namespace Cli_pag00205

namespace Cli_pag00248 {

void Retorno_Sicredi(layouts::ReaderSite& site) { Cli_pag00205::ReadItauLayout(site, "748"); }

}  // namespace Cli_pag00248
