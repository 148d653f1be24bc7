// Reads a file's lines and nothing else: the floor under any reader.
#include <cstdio>

#include "platform/line_reader.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  plat::LineReader reader(argv[1]);
  std::string_view line;
  unsigned long long bytes = 0;
  while (reader.Next(line)) bytes += line.size();
  std::printf("%llu lines, %llu bytes\n", static_cast<unsigned long long>(reader.LineCount()), bytes);
  return 0;
}
