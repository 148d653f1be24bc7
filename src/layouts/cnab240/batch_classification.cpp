#include "layouts/cnab240/batch_classification.h"

#include <utility>
#include <variant>
#include <vector>

#include "platform/latin1.h"
#include "platform/text.h"

namespace layouts::cnab240 {

namespace {

constexpr std::size_t kKeyWidth = 4;  // IDHEADERLOTE

// The whole set while the batch is visited; an edit cut short is dropped, and the cursor
// is left on the first row.
class VisitGuard {
 public:
  explicit VisitGuard(plat::RecordSet& set) : set_(set) { set_.SetFiltered(false); }
  ~VisitGuard() {
    try {
      if (set_.State() == plat::DataSetState::Edit) set_.Cancel();
      set_.First();
    } catch (...) {
    }
  }
  VisitGuard(const VisitGuard&) = delete;
  VisitGuard& operator=(const VisitGuard&) = delete;

 private:
  plat::RecordSet& set_;
};

struct Outcome {
  const char* situation;
  std::string occurrences;  // as stored: trimmed, UTF-8
  bool unchanged;           // the row holds them already (a blank trailer and header)
};

// What a row becomes by the occurrences it holds. A batch's rows hold few distinct codes,
// so each is classified once.
class Outcomes {
 public:
  Outcomes(const Classifier& classifier, std::string_view trailer, std::string_view header)
      : classifier_(classifier), trailer_(trailer), header_(header) {}

  const Outcome& Of(std::string_view stored) {
    for (const auto& [text, outcome] : seen_)
      if (text == stored) return outcome;
    std::string text = plat::Utf8ToLatin1(stored);
    text.append(trailer_).append(header_);
    Outcome outcome{Classify(classifier_, text), plat::Latin1ToUtf8(plat::AllTrim(text)), false};
    outcome.unchanged = outcome.occurrences == stored;
    if (seen_.size() == kRemembered) seen_.pop_back();
    return seen_.emplace_back(std::string(stored), std::move(outcome)).second;
  }

 private:
  static constexpr std::size_t kRemembered = 16;
  const Classifier& classifier_;
  std::string_view trailer_, header_;
  std::vector<std::pair<std::string, Outcome>> seen_;
};

std::string_view TextOf(const plat::RecordSet::ValueView& cell) {
  const auto* text = std::get_if<std::string_view>(&cell);
  return text ? *text : std::string_view();
}

}  // namespace

std::string BatchKey(long long batch) { return std::to_string(batch).substr(0, kKeyWidth); }

void ClassifyBatch(ReadingCore& core, const Classifier& classifier, const OpenBatch& batch,
                   std::string_view trailerOccurrences) {
  if (batch.rows == 0) return;
  plat::RecordSet& rows = core.cdsRetorno;
  RetornoColumns& cols = core.Columns();
  Outcomes outcomes(classifier, trailerOccurrences, batch.headerOccurrences);
  const int keyField = cols.idHeaderLote.index(), occurrenceField = cols.ocorrencia.index(),
            widthField = cols.psOcorr.index();
  VisitGuard guard(rows);
  // Rows are only appended while a file is read: the batch's own are after its header.
  for (int row = batch.firstRow, total = rows.TotalRowCount(); row < total; ++row) {
    if (TextOf(rows.CellView(row, keyField)) != batch.key) continue;
    const Outcome& outcome = outcomes.Of(TextOf(rows.CellView(row, occurrenceField)));
    const bool sameWidth = TextOf(rows.CellView(row, widthField)) == "2";
    rows.SetRecNo(row + 1);
    rows.Edit();
    cols.idSituacao.SetAsString(outcome.situation);
    // Written only when they change: an edited text stays in the set's memory beside the old.
    if (!outcome.unchanged || !sameWidth) core.WriteOccurrences(outcome.occurrences, 2);
    rows.Post();
  }
}

}  // namespace layouts::cnab240
