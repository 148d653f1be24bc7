#pragma once
// The totals a trailer states of the records before it, checked against what was read.
// A difference is a problem of the file on the trailer's line; it never disables the import:
// the operator decides. Its flag is "S" because the dialog lists a line's "N" problems only
// beside a payable's row, and a trailer's row is never in view.
// A field that holds no number (left blank by the bank, or cut off) is not compared.
#include <cstdint>
#include <string_view>

#include "layouts/core/frame.h"
#include "layouts/core/line_fields.h"
#include "platform/recordset/recordset.h"

namespace layouts {

class ReadingCore;

// Where a trailer holds its totals; a field of length 0 is one its layout lacks.
struct TrailerTotals {
  Pos records{0, 0};  // records counted from the header it closes, itself included
  Pos amount{0, 0};   // sum of the amounts read as paid, in cents
  Pos batches{0, 0};  // batches of the file
  bool Any() const { return records.length > 0 || amount.length > 0 || batches.length > 0; }
};

// What was read up to a trailer.
struct Tally {
  long long records = 0;
  std::int64_t cents = 0;
  long long batches = 0;
  bool amountComparable = true;  // false when a record of the batch sums elsewhere

  // The paid amount of the row a detail wrote, when it wrote one.
  void AddPaid(const plat::Field& vrPago);
};

void CheckTrailer(ReadingCore& core, const Line& trailer, const TrailerTotals& at, const Tally& read);

}  // namespace layouts
