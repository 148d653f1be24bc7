#pragma once
// The CNAB 240 reading frame: the shared walk with the record type at position 8, the file
// header checks, the batch header, the detail skeleton in its fixed order of steps and the
// classification of a batch at its trailer. A reader gives its row of differences as
// `Rules`, its segments as tables, and small hooks only where its layout departs.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "layouts/cnab240/classifier.h"
#include "layouts/cnab240/cnab240_layout.h"
#include "layouts/core/frame.h"
#include "layouts/core/layout.h"
#include "layouts/core/trailer_totals.h"

namespace layouts::cnab240 {

enum class InscriptionCheck {
  None,
  Exact,             // the company's inscription only
  WithBranchLookup,  // or one of the company's branches (qryEmprRelacFili)
};

struct BatchHeaderRule {
  Pos agency;
  Pos account;
  Pos accountSuffix{0, 0};  // read right after the account, nothing between
  bool trimAgency = false;
  bool trimAccount = false;  // the account with its suffix, at both ends
  bool keepOccurrences = true;
};

// The FEBRABAN trailers' totals, which every bank here keeps.
inline constexpr TrailerTotals kBatchTotals{.records = PosOf(layout::kBatchTrailer, "QTDREGISTROS"),
                                            .amount = PosOf(layout::kBatchTrailer, "VALORTOTAL")};
inline constexpr TrailerTotals kFileTotals{.records = PosOf(layout::kFileTrailer, "QTDREGISTROS"),
                                           .batches = PosOf(layout::kFileTrailer, "QTDLOTES")};

// A reader's row of the table of differences.
struct Rules {
  std::string_view bankCode;
  InscriptionCheck inscription = InscriptionCheck::WithBranchLookup;
  bool headerChecksDisableConfirma = true;
  BatchHeaderRule batch;
  Pos movement{15, 3};
  bool adjustDocument = false;  // NRLANBOLPAG through Ajusta(text, 10)
  const Classifier* atBatchTrailer = nullptr;  // null: batch trailers are not classified
  TrailerTotals batchTotals = kBatchTotals;
  TrailerTotals fileTotals = kFileTotals;
  FrameRules walk;
};

// The walk's defaults for CNAB 240; each reader states its row on top.
constexpr FrameRules kWalk240{.recordTypePosition = 8,
                              .validTypes = "01359",
                              .lineCheckDisablesConfirma = true,
                              .blankTypeIsInvalid = true,
                              .blankLine = BlankLine::Report,
                              .blankLineEndsLikeOthers = true,
                              .blankFirstLineEndsReading = false,
                              .endOfLine = EndOfLine::Post};

// The steps of the detail skeleton, always in this order; a segment names those it runs.
enum Step : unsigned {
  kBatchNumber = 1u << 0,  // IDHEADERLOTE
  kKeys = 1u << 1,         // branch and document from FILIAL/DOCUMENTO; Text and DueDate rules
  kCommon = 1u << 2,       // CDLINHA, CDFILIAL, NRLANBOLPAG, BOLETO, CDCONTA, CDAGENCIA
  kMovement = 1u << 3,     // CNAB_TpMovimento
  kOccurrences = 1u << 4,  // Grava_Ocorrencia of 231-240
  kValues = 1u << 5,       // the table's amounts and dates, the hook, the bank-number test
  kOccurrenceTest = 1u << 6,  // "OCOR_NINF" when 231-240 is blank
};
inline constexpr unsigned kPaymentSteps =
    kBatchNumber | kKeys | kCommon | kMovement | kOccurrences | kValues | kOccurrenceTest;
// A segment read with the keys of the payment before it, without values.
inline constexpr unsigned kCarriedSteps = kBatchNumber | kCommon | kMovement | kOccurrences | kOccurrenceTest;

// What a hook sees of the detail being read.
struct Detail {
  const Line& line;
  const std::string& branch;    // kept from the last segment that carries it (file bytes)
  const std::string& document;
};
using SegmentHook = std::function<void(const Detail&)>;
// Keys a segment does not carry in the file (a server's look-up by bar code): the hook
// replaces the branch and document, given and taken as file bytes (Latin-1).
using KeysHook = std::function<void(const Line&, std::string& branch, std::string& document)>;

// A payment segment adds to its batch trailer's sum the field of its table named
// "VALOR_INFORMADO" (the amount the company sent, where the table also has the amount the
// bank paid), or else "VRPAGO". A payment segment with neither (a tax segment whose amount
// lies where its tax code says) leaves its batch's sum uncompared.
struct Segment {
  char letter = 0;  // 0: every letter not listed
  RecordLayout layout = {};
  unsigned steps = 0;
  std::string_view bankNumber = {};  // a field of the layout: "NRRET_NINF" when blank
  SegmentHook values = {};           // after the table's values, before the bank-number test
  KeysHook keys = {};                // after the table's keys
  SegmentHook beforeValues = {};     // first in the values step: checks that come before them
  // The segment is read as the "every other letter" one when these positions hold this.
  Pos unlessAt{0, 0};
  std::string_view unlessValue = {};
};

// Reads the file the site names. `other` handles the letters not in `segments`.
void RunFrame(ReaderSite& site, const Rules& rules, std::span<const Segment> segments, const Segment& other);

// Fine and interest of a tax segment by its tax code: the amounts added to VRACRESCIMO as
// CNAB_VrAcrescimo adds them, and the due date some codes carry.
struct FineRow {
  std::string_view code;
  Pos first;
  Pos second{0, 0};
  Pos due{0, 0};
};
struct FineTable {
  std::span<const FineRow> rows;
  Pos otherwise{0, 0};  // any other code: this amount alone; none when empty
};
// The sum added (vrMultaJuro).
double AddFineAndInterest(ReadingCore& core, const FineTable& table, const Line& line, Pos taxCode);

}  // namespace layouts::cnab240
