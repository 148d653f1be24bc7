#pragma once
// The classification of the rows of a batch at its trailer: each detail row's occurrences
// combined with the trailer's and the batch header's give its situation.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/cnab240/classifier.h"
#include "layouts/core/reading_core.h"

namespace layouts::cnab240 {

// IDHEADERLOTE of a batch: its number in decimal, as far as the column holds it.
std::string BatchKey(long long batch);

struct OpenBatch {
  long long number = 0;
  std::string key = BatchKey(0);  // BatchKey(number), written on each of its rows
  long long rows = 0;  // rows given the batch's key since its header
  int firstRow = 0;    // rows of the set before its header: its own rows come after them
  std::string headerOccurrences;  // the 10 bytes as read, blanks included
};

// A detail's row is classified as it is written, as though its trailer will hold what the
// last trailer held (a bank writes the same in every batch); the trailer edits only the
// rows of its batch that this does not settle: none when it holds the same, each of them
// when not. The rows of a batch whose trailer never comes get back what they held, so
// every row ends as though classified at its trailer only. A batch's rows are those after
// its header that hold its key: from batch 10000 on the key is cut to the column's 4
// digits and an earlier batch shares it.
class BatchClassification {
 public:
  BatchClassification(ReadingCore& core, const Classifier& classifier);
  ~BatchClassification();
  BatchClassification(const BatchClassification&) = delete;
  BatchClassification& operator=(const BatchClassification&) = delete;

  // The detail row being written (the set's pending insert), given the batch's key.
  // `held`: what the caller wrote to its OCORRENCIA, with PSOCORR "2", when it knows that
  // nothing else wrote them; without it they are read back from the row.
  void RowWritten(const OpenBatch& batch, std::optional<std::string_view> held = std::nullopt);
  // At the batch's trailer, nothing pending: the working set is left unfiltered, its
  // cursor on the first row.
  void Close(const OpenBatch& batch, std::string_view trailerOccurrences);
  // The end of the file, or of its reading: the rows of a batch left open are put back.
  void Finish();

 private:
  struct Outcome;
  class Outcomes;
  struct Guessed {
    Guessed(int r, std::string_view o, std::string_view w) : row(r), occurrences(o), width(w) {}
    int row;
    std::string occurrences, width;  // what the row held before
  };
  void Classify(int row, std::string_view occurrences, Outcomes& outcomes);
  void PutBack(std::vector<Guessed>::const_iterator end);

  ReadingCore& core_;
  const Classifier& classifier_;
  std::string expectedTrailer_;  // trimmed, as the last trailer held it
  static constexpr long long kNoBatch = -1;
  std::unique_ptr<Outcomes> guesses_;  // for the rows written since the last trailer
  long long guessedBatch_ = kNoBatch;  // the batch guesses_ was last checked for
  std::vector<Guessed> guessed_;  // by row
};

}  // namespace layouts::cnab240
