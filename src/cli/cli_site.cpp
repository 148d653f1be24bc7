#include "cli/cli_site.h"

#include <cstdio>
#if defined(_WIN32)
#include <io.h>
#define CNAB_ISATTY _isatty
#define CNAB_FILENO _fileno
#else
#include <unistd.h>
#define CNAB_ISATTY isatty
#define CNAB_FILENO fileno
#endif

namespace cli {

void CliSite::ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) {
  // Only a person at a terminal wants a gauge; a pipe wants clean output.
  static const bool terminal = CNAB_ISATTY(CNAB_FILENO(stderr)) != 0;
  if (!showProgress || !terminal || fileSize == 0) return;
  std::fprintf(stderr, "\r%3d%%", static_cast<int>(bytesRead * 100 / fileSize));
  if (bytesRead >= fileSize) std::fprintf(stderr, "\n");
}

}  // namespace cli
