#include "layouts/fixed/fixed_frame.h"

namespace layouts::fixed {

void RunFrame(ReaderSite& site, const FrameRules& rules, const Handlers& handlers) {
  WalkLines(site, rules, [&](const Line& line) {
    if (line.type == "0" && handlers.header) handlers.header(line);
    else if (line.type == "1" && handlers.detail) handlers.detail(line);
  });
}

}  // namespace layouts::fixed
