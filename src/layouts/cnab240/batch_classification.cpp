/*
 * Gives the rows of a batch their situation once the trailer's occurrences are known.
 * ClassifyBatch shows only the rows with the batch's key, classifies each row's occurrences joined
 * with the trailer's and the header's, and hands the same joined text to Grava_Ocorrencia before
 * posting. The working set's cursor and filter are shared state, so both are changed by the call.
 */
#include "layouts/cnab240/batch_classification.h"

#include "platform/latin1.h"

namespace layouts::cnab240 {

namespace {

constexpr std::size_t kKeyWidth = 4;  // IDHEADERLOTE

class FilterGuard {
 public:
  FilterGuard(plat::RecordSet& set, std::string text) : set_(set) {
    set_.SetFiltered(false);
    set_.SetFilter(std::move(text));
    set_.SetFiltered(true);
  }
  // A failure between Edit and Post leaves a row in edit, so it is cancelled before the filter
  // goes. Nothing may escape here: a throw during unwinding would end the program.
  ~FilterGuard() {
    try {
      if (set_.State() == plat::DataSetState::Edit) set_.Cancel();
      set_.SetFiltered(false);
    } catch (...) {
    }
  }
  FilterGuard(const FilterGuard&) = delete;
  FilterGuard& operator=(const FilterGuard&) = delete;

 private:
  plat::RecordSet& set_;
};

}  // namespace

std::string BatchKey(long long batch) { return std::to_string(batch).substr(0, kKeyWidth); }

void ClassifyBatch(ReadingCore& core, const Classifier& classifier, const OpenBatch& batch,
                   std::string_view trailerOccurrences) {
  if (batch.rows == 0) return;
  plat::RecordSet& rows = core.cdsRetorno;
  RetornoColumns& cols = core.Columns();
  FilterGuard filter(rows, "IDHEADERLOTE = '" + BatchKey(batch.number) + "'");
  // From batch 10000 on the key is cut to the column's 4 digits and an earlier batch
  // shares it; this batch's rows are the last ones the filter shows.
  const long long visible = rows.RecordCount();
  // With 7 rows shown and 3 of this batch, the walk starts at record 5 and edits 5, 6 and 7.
  rows.SetRecNo(static_cast<int>(visible > batch.rows ? visible - batch.rows + 1 : 1));
  while (!rows.Eof()) {
    rows.Edit();
    std::string text = plat::Utf8ToLatin1(cols.ocorrencia.AsString());
    text.append(trailerOccurrences).append(batch.headerOccurrences);
    cols.idSituacao.SetAsString(Classify(classifier, text));
    core.Grava_Ocorrencia(text, 2);
    rows.Post();
    rows.Next();
  }
}

}  // namespace layouts::cnab240
