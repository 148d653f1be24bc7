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
// is left on the first row, as switching a filter off leaves it.
class VisitGuard {
 public:
  explicit VisitGuard(plat::RecordSet& set) : set_(set) { set_.SetFiltered(false); }
  ~VisitGuard() {
    try {
      if (set_.State() == plat::DataSetState::Edit) set_.Cancel();
      if (set_.Filtered()) set_.SetFiltered(false);
      else set_.First();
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
    Outcome outcome{Classify(classifier_, text), plat::Latin1ToUtf8(plat::AllTrim(text))};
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

// Rows after the batch's header that hold its key, when they are all the rows it gave it.
bool FindOwnRows(plat::RecordSet& rows, const OpenBatch& batch, int keyField, std::vector<int>& own) {
  const int total = rows.TotalRowCount();
  for (int r = batch.firstRow; r < total; ++r)
    if (TextOf(rows.CellView(r, keyField)) == batch.key) own.push_back(r);
  return static_cast<long long>(own.size()) == batch.rows;
}

}  // namespace

std::string BatchKey(long long batch) { return std::to_string(batch).substr(0, kKeyWidth); }

void ClassifyBatch(ReadingCore& core, const Classifier& classifier, const OpenBatch& batch,
                   std::string_view trailerOccurrences) {
  if (batch.rows == 0) return;
  plat::RecordSet& rows = core.cdsRetorno;
  RetornoColumns& cols = core.Columns();
  Outcomes outcomes(classifier, trailerOccurrences, batch.headerOccurrences);
  const int occurrenceField = cols.ocorrencia.index();
  const auto classifyCurrent = [&](int visibleRow) {
    const Outcome& outcome = outcomes.Of(TextOf(rows.CellView(visibleRow, occurrenceField)));
    rows.Edit();
    cols.idSituacao.SetAsString(outcome.situation);
    core.WriteOccurrences(outcome.occurrences, 2);
    rows.Post();
  };

  VisitGuard guard(rows);
  std::vector<int> own;
  if (FindOwnRows(rows, batch, cols.idHeaderLote.index(), own)) {
    for (int row : own) {
      rows.SetRecNo(row + 1);
      classifyCurrent(row);
    }
    return;
  }
  rows.SetFilter("IDHEADERLOTE = '" + batch.key + "'");
  rows.SetFiltered(true);
  // From batch 10000 on the key is cut to the column's 4 digits and an earlier batch
  // shares it; this batch's rows are the last ones the filter shows.
  const long long visible = rows.RecordCount();
  rows.SetRecNo(static_cast<int>(visible > batch.rows ? visible - batch.rows + 1 : 1));
  while (!rows.Eof()) {
    classifyCurrent(rows.RecNo() - 1);
    rows.Next();
  }
}

}  // namespace layouts::cnab240
