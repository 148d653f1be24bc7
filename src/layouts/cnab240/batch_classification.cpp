/*
 * Combines a detail row's occurrence codes with those of the batch trailer and header, and stores
 * the resulting situation on the row. RowWritten does this during the row's insert, taking the
 * previous trailer's text as a guess and keeping the original text in guessed_. Close compares the
 * real trailer with that guess and edits rows only if the two differ or some row was not guessed.
 * PutBack restores rows that no trailer settled, for Close and for Finish. guessed_ must stay in
 * row order, because Close walks it beside the set.
 */
#include "layouts/cnab240/batch_classification.h"

#include <utility>
#include <variant>

#include "platform/latin1.h"
#include "platform/text.h"

namespace layouts::cnab240 {

namespace {

constexpr std::size_t kKeyWidth = 4;  // IDHEADERLOTE
constexpr std::string_view kWidth = "2";  // PSOCORR: codes of 2 characters

// A cell that holds anything but text reads as an empty string.
std::string_view TextOf(const plat::RecordSet::ValueView& cell) {
  const auto* text = std::get_if<std::string_view>(&cell);
  return text ? *text : std::string_view();
}

// The whole set while rows are edited; an edit cut short is dropped.
class EditGuard {
 public:
  explicit EditGuard(plat::RecordSet& set) : set_(set) { set_.SetFiltered(false); }
  ~EditGuard() {
    // The destructor may run while an exception unwinds the loop, and a second one leaving it
    // would end the program.
    try {
      if (set_.State() == plat::DataSetState::Edit) set_.Cancel();
    } catch (...) {
    }
  }
  EditGuard(const EditGuard&) = delete;
  EditGuard& operator=(const EditGuard&) = delete;

 private:
  plat::RecordSet& set_;
};

}  // namespace

struct BatchClassification::Outcome {
  std::string_view situation;
  std::string occurrences;  // as stored: trimmed, UTF-8
};

// What a row becomes by the occurrences it held, for one trailer and batch header. A
// file's rows hold few distinct codes, so each is classified once.
class BatchClassification::Outcomes {
 public:
  Outcomes(const Classifier& classifier, std::string trailer, std::string header)
      : classifier_(classifier), trailer_(std::move(trailer)), header_(std::move(header)) {}

  bool For(std::string_view trailer, std::string_view header) const { return trailer == trailer_ && header == header_; }

  // The reference points into seen_ and holds only until the next call: growth moves the entries,
  // and once 16 are kept a new text replaces the last.
  const Outcome& Of(std::string_view held) {
    for (const auto& [text, outcome] : seen_)
      if (text == held) return outcome;
    std::string text = plat::Utf8ToLatin1(held);
    // Held "BD" with trailer "00" becomes "BD00": under kScheduledCancelledPaid both rules apply
    // and the later one gives kSituLiquidado.
    text.append(trailer_).append(header_);
    Outcome outcome{cnab240::Classify(classifier_, text), plat::Latin1ToUtf8(plat::AllTrimView(text))};
    if (seen_.size() == kRemembered) seen_.pop_back();
    return seen_.emplace_back(std::string(held), std::move(outcome)).second;
  }

 private:
  static constexpr std::size_t kRemembered = 16;
  const Classifier& classifier_;
  std::string trailer_, header_;
  std::vector<std::pair<std::string, Outcome>> seen_;
};

// Batch 12345 gives "1234", the same key as batch 1234.
std::string BatchKey(long long batch) { return std::to_string(batch).substr(0, kKeyWidth); }

BatchClassification::BatchClassification(ReadingCore& core, const Classifier& classifier)
    : core_(core), classifier_(classifier) {}

// Defaulted here because deleting guesses_ needs the complete Outcomes, which the header only
// declares.
BatchClassification::~BatchClassification() = default;

void BatchClassification::RowWritten(const OpenBatch& batch, std::optional<std::string_view> held) {
  RetornoColumns& cols = core_.Columns();
  if (!cols.idSituacao.IsNull()) return;  // a situation of its own: left to the trailer
  // The texts the guesses stand for change only at a batch's header or trailer.
  if (guessedBatch_ != batch.number) {
    if (!guesses_ || !guesses_->For(expectedTrailer_, batch.headerOccurrences))
      guesses_ = std::make_unique<Outcomes>(classifier_, expectedTrailer_, batch.headerOccurrences);
    guessedBatch_ = batch.number;
  }
  // The count before the post serves as the new row's zero-based index; SetRecNo later takes it
  // plus one.
  const int row = core_.cdsRetorno.TotalRowCount();
  std::string readOccurrences, readWidth;  // read back only when not given
  if (!held) {
    readOccurrences = cols.ocorrencia.AsString();
    readWidth = cols.psOcorr.AsString();
  }
  const std::string_view occurrences = held ? *held : readOccurrences;
  const std::string_view width = held ? kWidth : readWidth;
  const Outcome& outcome = guesses_->Of(occurrences);
  cols.idSituacao.SetAsString(outcome.situation);
  if (outcome.occurrences != occurrences) cols.ocorrencia.SetAsString(outcome.occurrences);
  if (width != kWidth) cols.psOcorr.SetAsString(kWidth);
  // Keeps the text from before the guess, which Close and PutBack start from.
  guessed_.emplace_back(row, occurrences, width);
}

void BatchClassification::Classify(int row, std::string_view occurrences, Outcomes& outcomes) {
  plat::RecordSet& rows = core_.cdsRetorno;
  RetornoColumns& cols = core_.Columns();
  // Worked out before the edit, since occurrences may be a view of this row's own cell.
  const Outcome& outcome = outcomes.Of(occurrences);
  // Written only when they change: an edited text stays in the set's memory beside the old.
  const bool sameOccurrences = TextOf(rows.CellView(row, cols.ocorrencia.index())) == outcome.occurrences;
  const bool sameWidth = TextOf(rows.CellView(row, cols.psOcorr.index())) == kWidth;
  rows.SetRecNo(row + 1);
  rows.Edit();
  cols.idSituacao.SetAsString(outcome.situation);
  if (!sameOccurrences || !sameWidth) core_.WriteOccurrences(outcome.occurrences, 2);
  rows.Post();
}

void BatchClassification::Close(const OpenBatch& batch, std::string_view trailerOccurrences) {
  auto own = guessed_.cbegin();
  while (own != guessed_.cend() && own->row < batch.firstRow) ++own;
  if (own != guessed_.cbegin()) PutBack(own);  // of batches whose trailer never came
  // PutBack erases from guessed_, which invalidates own.
  own = guessed_.cbegin();
  if (batch.rows == 0) return;

  plat::RecordSet& rows = core_.cdsRetorno;
  const bool asGuessed = trailerOccurrences == expectedTrailer_;
  // A row that came with its own situation counts in batch.rows but is not in guessed_, so the two
  // numbers differ and the loop below classifies it.
  const bool allGuessed = guessed_.cend() - own == batch.rows;
  if (!asGuessed || !allGuessed) {
    Outcomes outcomes(classifier_, std::string(trailerOccurrences), batch.headerOccurrences);
    EditGuard guard(rows);
    const int keyField = core_.Columns().idHeaderLote.index();
    for (int row = batch.firstRow, total = rows.TotalRowCount(); row < total; ++row) {
      if (TextOf(rows.CellView(row, keyField)) != batch.key) continue;
      if (own != guessed_.cend() && own->row == row) {
        // The cell already holds the combined text; starting from it would append a trailer and
        // header twice.
        if (!asGuessed) Classify(row, own->occurrences, outcomes);
        ++own;
      } else {
        Classify(row, TextOf(rows.CellView(row, core_.Columns().ocorrencia.index())), outcomes);
      }
    }
  }
  guessed_.clear();
  expectedTrailer_ = std::string(trailerOccurrences);
  // Makes the next RowWritten check guesses_ against the new expected trailer, even if the batch
  // number repeats.
  guessedBatch_ = kNoBatch;
  rows.SetFiltered(false);
  rows.First();
}

// Whatever is still in guessed_ here was settled by no trailer.
void BatchClassification::Finish() { PutBack(guessed_.cend()); }

void BatchClassification::PutBack(std::vector<Guessed>::const_iterator end) {
  if (end == guessed_.cbegin()) return;
  plat::RecordSet& rows = core_.cdsRetorno;
  RetornoColumns& cols = core_.Columns();
  {
    EditGuard guard(rows);
    for (auto g = guessed_.cbegin(); g != end; ++g) {
      rows.SetRecNo(g->row + 1);
      rows.Edit();
      cols.idSituacao.SetAsString("");
      cols.ocorrencia.SetAsString(g->occurrences);
      cols.psOcorr.SetAsString(g->width);
      rows.Post();
    }
  }
  guessed_.erase(guessed_.cbegin(), end);
}

}  // namespace layouts::cnab240
