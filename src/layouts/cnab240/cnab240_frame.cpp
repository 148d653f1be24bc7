/*
 * Reads a CNAB 240 return line by line and fills the rows of cdsRetorno from the segment tables a
 * reader supplies. RunFrame builds a Frame, which sorts each table into key and value rules once,
 * then walks the file and dispatches on the record type. A batch header sets the agency, account
 * and batch key that the details after it write, while branch and document pass from one detail to
 * the next. Tallies kept on the way are compared with the trailers, and a batch trailer also
 * closes the classification when the rules ask for one.
 */
#include "layouts/cnab240/cnab240_frame.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "layouts/cnab240/batch_classification.h"
#include "layouts/cnab240/cnab240_layout.h"
#include "layouts/core/file_bytes.h"
#include "layouts/core/reading_core.h"
#include "platform/amount.h"
#include "platform/latin1.h"
#include "platform/text.h"

namespace layouts::cnab240 {

namespace {

constexpr Pos kBank = PosOf(layout::kFileHeader, "BANCO");
constexpr Pos kInscriptionType = PosOf(layout::kFileHeader, "TPINSCRICAO");
constexpr Pos kInscription = PosOf(layout::kFileHeader, "INSCRICAO");
constexpr Pos kFileType = PosOf(layout::kFileHeader, "TPARQUIVO");

bool IsKey(Put put) { return put == Put::Text || put == Put::DueDate; }
// A Keep rule is in neither group: the steps never apply it, and it is reached by its name through
// FindPos.
bool IsValue(Put put) { return put != Put::Keep && !IsKey(put); }

std::optional<Pos> FindPos(RecordLayout layout, std::string_view name) {
  for (const FieldRule& f : layout)
    if (f.name == name) return f.pos;
  return std::nullopt;
}

// A segment's table split into the rules of the keys step and of the values step, each
// applied in table order.
struct BoundSegment {
  // Borrowed from the caller, so the segments must outlive the walk.
  const Segment* spec;
  std::vector<FieldRule> keyRules, valueRules;
  // Empty until the constructor has filled the two lists they are built from.
  std::optional<BoundLayout> keys, values;
  std::optional<Pos> branch, document, bankNumber, trailerAmount;
  // OCORRENCIA and PSOCORR are written by the occurrences step alone: no hook, no column of
  // the table. The classification then takes them from the step, not back from the row.
  bool occurrencesOfTheStep = false;

  BoundSegment(ReadingCore& core, const Segment& s) : spec(&s) {
    for (const FieldRule& f : s.layout) {
      if (IsKey(f.put)) keyRules.push_back(f);
      if (IsValue(f.put)) valueRules.push_back(f);
    }
    keys.emplace(core, keyRules);
    values.emplace(core, valueRules);
    branch = FindPos(s.layout, "FILIAL");
    document = FindPos(s.layout, "DOCUMENTO");
    if (!s.bankNumber.empty()) bankNumber = FindPos(s.layout, s.bankNumber);
    trailerAmount = FindPos(s.layout, "VALOR_INFORMADO");
    if (!trailerAmount) trailerAmount = FindPos(s.layout, "VRPAGO");
    // A hook may write any column, so the presence of one is enough to give up the shortcut.
    occurrencesOfTheStep = (s.steps & kOccurrences) && !s.values && !s.keys && !s.beforeValues;
    const RetornoColumns& cols = core.Columns();
    for (const FieldRule& f : s.layout) {
      const int column = f.column.empty() ? -1 : core.cdsRetorno.FindFieldIndex(f.column);
      if (column >= 0 && (column == cols.ocorrencia.index() || column == cols.psOcorr.index())) occurrencesOfTheStep = false;
    }
  }
};

class Frame {
 public:
  Frame(ReaderSite& site, const Rules& rules, std::span<const Segment> segments, const Segment& other)
      : site_(site), core_(site.Core()), cols_(core_.BindColumns()), rules_(rules), other_(core_, other) {
    if (rules.atBatchTrailer) classification_.emplace(core_, *rules.atBatchTrailer);
    // Every byte value gets the fallback first, so the lookup by letter never yields null; listed
    // letters then replace their own entry. If a letter is listed twice, the later one wins.
    bySegment_.fill(&other_);
    for (const Segment& s : segments) {
      bound_.push_back(std::make_unique<BoundSegment>(core_, s));
      bySegment_[static_cast<unsigned char>(s.letter)] = bound_.back().get();
    }
  }

  void Run() {
    try {
      Walk();
    } catch (...) {
      // A second failure in Finish is dropped so that the caller gets the error that stopped the
      // walk.
      try {
        if (classification_) classification_->Finish();
      } catch (...) {
      }
      throw;
    }
    // Outside the try block, so a Finish that throws here is not run a second time.
    if (classification_) classification_->Finish();
  }

 private:
  void Walk() {
    WalkLines(site_, rules_.walk, [this](const Line& line) {
      // Counted before the dispatch, so a trailer is already in the tally it is compared with. A
      // batch of one header, three details and one trailer reaches its check with 1 + 3 + 1 = 5.
      ++fileTally_.records;
      ++batchTally_.records;
      switch (line.type.empty() ? '\0' : line.type[0]) {
        case '0': FileHeader(line); break;
        case '1': BatchHeader(line); break;
        case '3': DetailLine(line); break;
        case '5': BatchTrailer(line); break;
        case '9': CheckTrailer(core_, line, rules_.fileTotals, fileTally_); break;
        default: break;
      }
    });
  }

  void Refuse(const Line& line, const char* key) {
    core_.Problem(line.number, key, "S");
    if (rules_.headerChecksDisableConfirma) site_.DisableConfirma();
  }

  // A failed check does not stop the next one: one header can be refused for several reasons, and
  // the walk goes on.
  void FileHeader(const Line& line) {
    if (Raw(line.text, kBank) != rules_.bankCode) Refuse(line, "BANCO_INV");
    if (rules_.inscription != InscriptionCheck::None) InscriptionOf(line);
    if (Raw(line.text, kFileType) != "2") Refuse(line, "RET_INV");
  }

  void InscriptionOf(const Line& line) {
    std::string_view type = Raw(line.text, kInscriptionType);
    if (plat::EmptyString(type)) Refuse(line, "TPINSC_NINF");
    std::string number = plat::Latin1ToUtf8(Raw(line.text, kInscription));
    // The field is 14 wide, so an 11-digit number carries three characters of padding:
    // "00012345678901" becomes "12345678901".
    if (type == "1") number = plat::Right(number, 11);
    if (number == site_.CompanyInscription()) return;
    if (rules_.inscription == InscriptionCheck::WithBranchLookup && site_.CompanyHasBranch(number)) return;
    Refuse(line, "CDINSC_NCAD");
  }

  void BatchHeader(const Line& line) {
    const BatchHeaderRule& r = rules_.batch;
    std::string_view agency = Raw(line.text, r.agency);
    std::string account(Raw(line.text, r.account));
    // Joined before trimming, so that trimAccount removes outer blanks alone: "  123" and "4 "
    // give "1234".
    account += Raw(line.text, r.accountSuffix);
    agency_ = plat::Latin1ToUtf8(r.trimAgency ? plat::AllTrim(agency) : std::string(agency));
    account_ = plat::Latin1ToUtf8(r.trimAccount ? plat::AllTrim(account) : account);
    batch_.headerOccurrences = r.keepOccurrences ? std::string(Raw(line.text, layout::kOccurrences)) : "";
    ++batch_.number;
    batch_.key = BatchKey(batch_.number);
    batch_.rows = 0;
    // The row count before the batch adds anything marks where its rows begin.
    batch_.firstRow = core_.cdsRetorno.TotalRowCount();
    // Walk counted this header in the previous tally, so the new one starts at 1; the sum and
    // amountComparable return to their defaults.
    batchTally_ = {.records = 1};
    ++fileTally_.batches;
  }

  void DetailLine(const Line& line) {
    const BoundSegment* seg = bySegment_[static_cast<unsigned char>(CharAt(line.text, 14))];
    const Segment& spec = *seg->spec;
    // The exception switches the whole segment, so from here on the steps, tables and hooks must
    // come from seg, not from spec.
    if (spec.unlessAt.length > 0 && Raw(line.text, spec.unlessAt) == spec.unlessValue) seg = &other_;
    const unsigned steps = seg->spec->steps;
    // kCommon is what marks a payment here: a segment that only completes another row, with kKeys
    // and kValues alone, adds nothing to the sum.
    if (steps & kCommon) AddToBatchSum(*seg, line);
    if (steps == 0) return;

    if (steps & kBatchNumber) {
      cols_.idHeaderLote.SetAsString(batch_.key);
      ++batch_.rows;
    }
    if (steps & kKeys) {
      // A segment without these fields leaves the values of an earlier line in place, which is how
      // it inherits the keys of its payment.
      if (seg->branch) branch_ = Raw(line.text, *seg->branch);
      if (seg->document) document_ = Raw(line.text, *seg->document);
      seg->keys->Apply(line.text, line.number, line.type);
      // Runs before the common step, so the branch and document it replaces are the ones written
      // to the row.
      if (seg->spec->keys) seg->spec->keys(line, branch_, document_);
    }
    if (steps & kCommon) {
      core_.MarkPayable(line.number);
      core_.WriteFileText(cols_.cdFilial, branch_);
      if (rules_.adjustDocument) cols_.nrLanBolPag.SetAsString(plat::Ajusta(plat::Latin1ToUtf8(document_), 10));
      else core_.WriteFileText(cols_.nrLanBolPag, document_);
      cols_.cdConta.SetAsString(account_);
      cols_.cdAgencia.SetAsString(agency_);
    }
    if (steps & kMovement) core_.WriteMovement(line.type, line.number, Raw(line.text, rules_.movement));
    const std::string_view occurrences = Raw(line.text, layout::kOccurrences);
    const std::string_view trimmed = TrimBlanks(occurrences);
    std::optional<std::string_view> held;  // OCORRENCIA as the row holds it, when known
    if (steps & kOccurrences) {
      // Grava_Ocorrencia, trimmed once. Stored as they are when ASCII: a view into the
      // line, valid while the line is read.
      const bool ascii = IsAscii(trimmed);
      // Text that needed conversion no longer has the bytes of the line, so held stays empty for
      // it.
      core_.WriteOccurrences(ascii ? trimmed : core_.AsUtf8(trimmed), 2);
      if (ascii && seg->occurrencesOfTheStep) held = trimmed;
    }
    if (steps & kValues) {
      // The order matters to hooks: this one runs before the table's amounts and dates are
      // applied, the later one after.
      if (seg->spec->beforeValues) seg->spec->beforeValues(Detail{line, branch_, document_});
      seg->values->Apply(line.text, line.number, line.type);
      if (seg->spec->values) seg->spec->values(Detail{line, branch_, document_});
      if (seg->bankNumber && AllBlank(Raw(line.text, *seg->bankNumber)))
        core_.Problem(line.number, "NRRET_NINF", "N");
    }
    // Tests the line itself, so it works for a segment that does not store its occurrences.
    if ((steps & kOccurrenceTest) && trimmed.empty()) core_.Problem(line.number, "OCOR_NINF", "N");
    // A row that a hook cancelled, or one reopened for editing, is not in Insert state and is not
    // reported as a new row of the batch.
    if (classification_ && (steps & kBatchNumber) && core_.cdsRetorno.State() == plat::DataSetState::Insert)
      classification_->RowWritten(batch_, held);
  }

  void AddToBatchSum(const BoundSegment& seg, const Line& line) {
    // One payment without a known amount field rules out the comparison for the rest of the batch.
    // An unreadable amount counts as 0 and leaves it in force.
    if (!seg.trailerAmount) batchTally_.amountComparable = false;
    else batchTally_.cents += FileCents(Raw(line.text, *seg.trailerAmount)).value_or(0);
  }

  void BatchTrailer(const Line& line) {
    CheckTrailer(core_, line, rules_.batchTotals, batchTally_);
    if (!classification_) return;
    // The last detail's row may still be pending, and it must be posted before its batch is
    // closed.
    PostPending(core_.cdsRetorno);
    classification_->Close(batch_, plat::AllTrimView(Raw(line.text, layout::kOccurrences)));
  }

  ReaderSite& site_;
  ReadingCore& core_;
  RetornoColumns& cols_;
  const Rules& rules_;
  // Must stay declared after cols_: members are built in this order, and BoundSegment reads the
  // columns that BindColumns sets up.
  BoundSegment other_;
  // Held by pointer so that the addresses in bySegment_ survive the growth of the vector.
  std::vector<std::unique_ptr<BoundSegment>> bound_;
  std::array<const BoundSegment*, 256> bySegment_{};
  OpenBatch batch_;
  std::optional<BatchClassification> classification_;
  Tally batchTally_, fileTally_;
  std::string agency_, account_;    // UTF-8, as stored
  std::string branch_, document_;   // file bytes, carried from segment to segment
};

}  // namespace

void RunFrame(ReaderSite& site, const Rules& rules, std::span<const Segment> segments, const Segment& other) {
  Frame(site, rules, segments, other).Run();
}

// The first row with the line's tax code decides, and a position of length 0 means the field is
// absent. Besides returning the sum, a match may set DTVENCIMENTO.
double AddFineAndInterest(ReadingCore& core, const FineTable& table, const Line& line, Pos taxCode) {
  const std::string_view code = Raw(line.text, taxCode);
  for (const FineRow& row : table.rows) {
    if (row.code != code) continue;
    // A field that is not a number counts as 0 with its problem on the line, as for the
    // other amounts: the reading goes on.
    double sum = core.CNAB_VrAcrescimo(line.type, line.number, Raw(line.text, row.first));
    if (row.second.length > 0) sum += core.CNAB_VrAcrescimo(line.type, line.number, Raw(line.text, row.second));
    if (row.due.length > 0)
      core.cdsRetorno.FieldByName("DTVENCIMENTO").SetAsDateTime(core.StringToDate(Raw(line.text, row.due), "ddmmyyyy"));
    return plat::RoundDec(sum, 2);
  }
  // Reached only when no row has the code, so this amount is never added on top of a row's own.
  if (table.otherwise.length > 0) return core.CNAB_VrAcrescimo(line.type, line.number, Raw(line.text, table.otherwise));
  return 0;
}

}  // namespace layouts::cnab240
