// Banco do Brasil CNAB 240 return: segments A, J, N and O as payments, B with discounts and
// accruals on a row of its own; classified at the batch trailer.
#include "layouts/cnab240/brasil_layout.h"
#include "layouts/cnab240/cnab240_readers.h"
#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"

namespace Cli_pag00212 {

namespace {

using namespace layouts::cnab240;
using namespace Cli_pag00202;  // situation codes
using layouts::PosOf;
using layouts::Raw;

// Order matters, since the last applying rule wins: "BD00" is first kSituAgendado and ends as
// kSituLiquidado. Here "03" counts as paid as well as "00", which is why the shared
// kScheduledCancelledPaid does not serve.
constexpr ClassifierRule kRules[] = {
    {{"BD", ""}, kSituAgendado},
    {{"02", ""}, kSituNaoAgendado},
    {{"00", "03"}, kSituLiquidado},
};
// Must hold the codes of kRules too: a text whose only code is missing here is classified as
// rejected even when a rule applied.
constexpr std::string_view kKnown[] = {"00", "02", "03", "BD"};
constexpr Classifier kClassifier{kRules, kKnown};

constexpr auto kPaidOnA = PosOf(layout::kSegmentA, "PAGAMENTO");
constexpr auto kAmountOnA = PosOf(layout::kSegmentA, "VRPAGO");
constexpr auto kPaidOnN = PosOf(layout::kSegmentN, "PAGAMENTO");
constexpr auto kTaxCode = PosOf(layout::kSegmentN, "TRIBUTO");

}  // namespace

void Retorno_Brasil(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  // The account is read in two pieces that adjoin, 59 to 70 and 71 to 72. The movement is three
  // characters wide, as MOVIMENTO is in the segment tables; change both together.
  Rules rules{.bankCode = "001",
              .inscription = InscriptionCheck::Exact,
              .batch = {.agency = {53, 6}, .account = {59, 12}, .accountSuffix = {71, 2}, .trimAccount = true},
              .movement = {15, 3},
              .atBatchTrailer = &kClassifier,
              .walk = kWalk240};
  // Fetched once for the whole reading: the field follows the working set's current row, so the
  // tax handler sees the row of its own line.
  plat::Field dueDate = core.cdsRetorno.FieldByName("DTVENCIMENTO");
  const auto payment = [&](const Detail& d) {
    // Eight zeros are passed on as an empty text, while "15032024" goes as read. PAGAMENTO and
    // VRPAGO have no put in kSegmentA, so these two calls are what sets them.
    std::string_view paid = Raw(d.line.text, kPaidOnA);
    core.CNAB_DtPagamento(d.line.type, d.line.number, paid == "00000000" ? std::string_view() : paid, "ddmmyyyy");
    core.CNAB_VrPagamento(d.line.type, d.line.number, Raw(d.line.text, kAmountOnA));
  };
  const auto taxSegment = [&](const Detail& d) {
    // Comes before the due date test so that a date already on the row by then is kept. Tax code
    // "17", for one, has no due date place in kFines.
    AddFineAndInterest(core, layout::kFines, d.line, kTaxCode);
    // Most tax layouts give no due date: the payment date stands for it.
    if (dueDate.IsNull() || dueDate.AsDateTime() == plat::kZeroDate)
      dueDate.SetAsDateTime(core.StringToDate(Raw(d.line.text, kPaidOnN), "ddmmyyyy"));
  };
  // B takes neither keys nor occurrences from its line. Its row still gets the batch number, so
  // the classification at the trailer reaches it.
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kPaymentSteps, .values = payment},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kPaymentSteps},
      {.letter = 'N', .layout = layout::kSegmentN, .steps = kPaymentSteps, .values = taxSegment},
      {.letter = 'O', .layout = layout::kSegmentO, .steps = kPaymentSteps, .bankNumber = "NUMERO_BANCO"},
      {.letter = 'B', .layout = layout::kSegmentB, .steps = kBatchNumber | kValues},
  };
  const Segment other{.layout = layout::kSegmentOther,
                      .steps = kBatchNumber | kMovement | kOccurrences | kOccurrenceTest};
  RunFrame(site, rules, segments, other);
}

}  // namespace Cli_pag00212
