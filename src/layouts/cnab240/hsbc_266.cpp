// HSBC's own layout 266: each payment classified at once on its first code, with the
// movement and instruction of a payment made in advance; a B completes the payment it
// names and keeps no row; batch trailers are not read.
#include "layouts/cnab240/cnab240_frame.h"
#include "layouts/cnab240/hsbc_266_layout.h"
#include "layouts/cnab240/hsbc_layout.h"
#include "layouts/cnab240/payment_index.h"
#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"
#include "platform/text.h"

namespace Cli_pag00220 {

namespace {

using namespace layouts::cnab240;
using layouts::PosOf;
using layouts::Raw;

constexpr auto kMovement = PosOf(layout::kSegmentA, "MOVIMENTO");
constexpr auto kInstruction = PosOf(layout::kSegmentA, "INSTRUCAO");
constexpr auto kFirstCode = PosOf(layout::kSegmentA, "OCORRENCIA");
constexpr auto kDueOnB = PosOf(layout::kSegmentB, "VENCIMENTO");
constexpr layouts::Pos kDiscountsOnB[] = {PosOf(layout::kSegmentB, "DESCONTO1"), PosOf(layout::kSegmentB, "DESCONTO2")};
constexpr layouts::Pos kSurchargesOnB[] = {PosOf(layout::kSegmentB, "ACRESCIMO1"),
                                           PosOf(layout::kSegmentB, "ACRESCIMO2")};

const char* Situation(std::string_view code, std::string_view movement, std::string_view instruction) {
  if (movement == "5" && instruction == "10") return Cli_pag00202::kSituAntecipado;
  return Classify(layouts::cnab240::kScheduledCancelledPaid, code);
}

}  // namespace

void Retorno_HSBC_266(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  plat::RecordSet& rows = core.cdsRetorno;
  Rules rules{.bankCode = "399",
              .inscription = InscriptionCheck::Exact,
              .headerChecksDisableConfirma = false,
              .batch = {.agency = {53, 6}, .account = {59, 12}, .accountSuffix = {71, 2}, .trimAgency = true,
                        .trimAccount = true, .keepOccurrences = false},
              .walk = kWalk240};
  rules.walk.lineCheckDisablesConfirma = false;

  plat::Field dueDate = rows.FieldByName("DTVENCIMENTO");
  PaymentIndex payments;
  const auto payment = [&](const Detail& d) {
    const std::string_view movement = Raw(d.line.text, kMovement), instruction = Raw(d.line.text, kInstruction);
    if (plat::EmptyString(movement)) core.Problem(d.line.number, "TPMOV_NINF", "S");
    if (plat::EmptyString(instruction)) core.Problem(d.line.number, "INSTRUMOV_NINF", "S");
    const std::string code = plat::AllTrim(Raw(d.line.text, kFirstCode));
    core.Columns().idSituacao.SetAsString(Situation(code, movement, instruction));
    core.Grava_Ocorrencia(code, 2);
  };
  const auto remember = [&](const Detail& d) { payments.Remember(d.document, d.branch, rows.RecNo()); };
  const auto segmentB = [&](const Detail& d) {
    if (rows.State() == plat::DataSetState::Insert) rows.Cancel();  // the B line keeps no row
    // Without a match the row of the line before is completed: a B follows its payment.
    if (auto found = payments.Find(d.document, d.branch)) rows.SetRecNo(*found);
    if (rows.IsEmpty()) return;  // a B on the first line has no payment to complete
    rows.Edit();
    const layouts::Line& l = d.line;
    dueDate.SetAsDateTime(core.StringToDate(Raw(l.text, kDueOnB), "ddmmyyyy"));
    for (layouts::Pos p : kDiscountsOnB) core.CNAB_VrDesconto(l.type, l.number, Raw(l.text, p));
    for (layouts::Pos p : kSurchargesOnB) core.CNAB_VrAcrescimo(l.type, l.number, Raw(l.text, p));
  };
  constexpr unsigned kSteps = kKeys | kCommon | kValues;
  const Segment segments[] = {
      {.letter = 'A', .layout = layout::kSegmentA, .steps = kSteps, .values = remember, .beforeValues = payment},
      {.letter = 'J', .layout = layout::kSegmentJ, .steps = kSteps, .values = remember, .beforeValues = payment},
      {.letter = 'B', .layout = layout::kSegmentB, .steps = kKeys | kValues, .values = segmentB},
  };
  RunFrame(site, rules, segments, Segment{.layout = layout::kSegmentOther});
}

}  // namespace Cli_pag00220
