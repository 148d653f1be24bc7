// Itaú's alternative CNAB 240 standard: each A classified at once on its own codes, B
// added to the row of its payment, batch trailers not read; a blank first line ends it.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/cnab240_readers.h"
#include "layouts/cnab240/itau_risco_layout.h"
#include "layouts/cnab240/payment_index.h"
#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"

namespace Cli_pag00222 {

namespace {

using namespace layouts::cnab240;
using namespace Cli_pag00202;  // situation codes
using layouts::PosOf;
using layouts::Raw;

constexpr ClassifierRule kRules[] = {
    {{"01", ""}, kSituAgendado},
    {{"02", ""}, kSituAntecipado},
    {{"04", ""}, kSituLiquidado},
};
constexpr std::string_view kKnown[] = {"01", "02", "04"};
constexpr Classifier kClassifier{kRules, kKnown};

constexpr auto kOccurrences = PosOf(layout::kSegmentA, "OCORRENCIAS");
constexpr auto kFirstSurcharge = PosOf(layout::kSegmentB, "ACRESCIMO1");
constexpr auto kSecondSurcharge = PosOf(layout::kSegmentB, "ACRESCIMO2");

}  // namespace

void Retorno_Itau_Risco(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  plat::RecordSet& rows = core.cdsRetorno;
  Rules rules{.bankCode = "341",
              .inscription = InscriptionCheck::WithBranchLookup,
              .batch = {.agency = {53, 5}, .account = {59, 12}, .accountSuffix = {72, 1}, .keepOccurrences = false},
              .movement = {15, 3},
              .walk = kWalk240};
  rules.walk.endOfLine = layouts::EndOfLine::PostOrCancel;
  rules.walk.blankFirstLineEndsReading = true;

  // The first row of each payment, so that a B finds it without a scan of the set.
  PaymentIndex payments;
  const auto remember = [&](const Detail& d) { payments.Remember(d.document, d.branch, rows.RecNo()); };
  const auto segmentA = [&](const Detail& d) {
    core.Columns().idSituacao.SetAsString(Classify(kClassifier, Raw(d.line.text, kOccurrences)));
    remember(d);
  };
  const auto segmentB = [&](const Detail& d) {
    layouts::PostPending(rows);  // the B line's own row, with its batch number only
    if (auto found = payments.Find(d.document, d.branch)) rows.SetRecNo(*found);
    rows.Edit();
    core.CNAB_VrAcrescimo(d.line.type, d.line.number, Raw(d.line.text, kFirstSurcharge));
    core.CNAB_VrAcrescimo(d.line.type, d.line.number, Raw(d.line.text, kSecondSurcharge));
  };
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps, .bankNumber = "NOSSONUMERO",
       .values = segmentA},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps, .bankNumber = "NOSSONUMERO",
       .values = remember},
      {.letter = 'B', .layout = layout::kSegmentB, .steps = kBatchNumber | kValues, .values = segmentB},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther, .steps = kBatchNumber});
}

}  // namespace Cli_pag00222
