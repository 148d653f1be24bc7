// Detection on any bytes: nothing may raise, and every result can be told.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "layouts/detect/detect.h"
#include "layouts/detect/detect_text.h"

// Writes the input to a temporary file named after the process id, so parallel runs do not
// overwrite each other, and runs Detect on it. The resulting Detection then goes through the text
// functions and NamedBankCodes. Nothing is caught, so an exception counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/cnab_detect_fuzz_" + std::to_string(::getpid()) + ".txt";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const layouts::detect::Detection d = layouts::detect::Detect(path);
  std::string told = layouts::detect::VerdictText(d);
  for (const layouts::detect::ReaderResult& r : d.results) {
    told += layouts::detect::ReaderText(r, d) + layouts::detect::FailureText(r);
    for (const layouts::detect::TestResult& t : r.tests) told += layouts::detect::TestText(t);
  }
  layouts::detect::NamedBankCodes(d);
  return told.empty();
}
