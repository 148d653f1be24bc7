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
  long long rows = 0;  // rows given the batch's key since its header
  std::string headerOccurrences;  // the 10 bytes as read, blanks included
};

// Only the batch's own rows are visited, through the working set's filter on its key; the
// filter is off again when this returns or raises.
void ClassifyBatch(ReadingCore& core, const Classifier& classifier, const OpenBatch& batch,
                   std::string_view trailerOccurrences);

}  // namespace layouts::cnab240
