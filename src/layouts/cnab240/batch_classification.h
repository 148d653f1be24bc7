#pragma once
// The classification of one batch at its trailer: every detail row of the batch edited
// once, its occurrences combined with the trailer's and the batch header's.
#include <string>
#include <string_view>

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

// The batch's rows are those after its header that hold its key: from batch 10000 on the
// key is cut to the column's 4 digits and an earlier batch shares it. The working set is
// left unfiltered, its cursor on the first row.
void ClassifyBatch(ReadingCore& core, const Classifier& classifier, const OpenBatch& batch,
                   std::string_view trailerOccurrences);

}  // namespace layouts::cnab240
