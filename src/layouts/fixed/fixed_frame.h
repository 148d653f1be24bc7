#pragma once
// The fixed-width (400/500-position) reading frame: the shared walk with the record type
// in the first byte, "0" to the header handler, "1" to the detail handler, and "9", the
// trailer, checked against the records and amounts read.
#include <functional>

#include "layouts/core/frame.h"
#include "layouts/core/trailer_totals.h"

namespace layouts::fixed {

struct Handlers {
  LineHandler header;  // record type "0"
  LineHandler detail;  // record type "1"
  TrailerTotals totals = {};  // of the trailer, record type "9", where the layout has them
};

// The frame's defaults; each reader states its own row of differences on top.
constexpr FrameRules kFixedWidth{.recordTypePosition = 1, .validTypes = "019"};

void RunFrame(ReaderSite& site, const FrameRules& rules, const Handlers& handlers);

}  // namespace layouts::fixed
