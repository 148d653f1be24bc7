/*
 * Counts the records as it hands them out, so that a trailer can be checked against what came
 * before it.
 */
#include "layouts/fixed/fixed_frame.h"

#include "layouts/core/reading_core.h"

namespace layouts::fixed {

void RunFrame(ReaderSite& site, const FrameRules& rules, const Handlers& handlers) {
  const plat::Field& vrPago = site.Core().Columns().vrPago;
  Tally read;
  WalkLines(site, rules, [&](const Line& line) {
    // Counted before the dispatch, so the trailer includes itself.
    ++read.records;
    if (line.type == "0" && handlers.header) {
      handlers.header(line);
    } else if (line.type == "1" && handlers.detail) {
      handlers.detail(line);
      // The handler must have filled vrPago by now.
      read.AddPaid(vrPago);
    } else if (line.type == "9" && handlers.totals.Any()) {
      CheckTrailer(site.Core(), line, handlers.totals, read);
    }
  });
}

}  // namespace layouts::fixed
