#pragma once
// The fixed-width (400/500-position) reading frame: the shared walk with the record type
// in the first byte, "0" to the header handler and "1" to the detail handler.
#include <functional>

#include "layouts/core/frame.h"

namespace layouts::fixed {

struct Handlers {
  LineHandler header;  // record type "0"
  LineHandler detail;  // record type "1"
};

// The frame's defaults; each reader states its own row of differences on top.
constexpr FrameRules kFixedWidth{.recordTypePosition = 1, .validTypes = "019"};

void RunFrame(ReaderSite& site, const FrameRules& rules, const Handlers& handlers);

}  // namespace layouts::fixed
