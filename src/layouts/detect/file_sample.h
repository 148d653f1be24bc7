#pragma once
// The record structure of a file's first lines, measured on its raw bytes: how long the
// records are and what its header holds. A byte order mark, a final 0x1A and a file
// written in UTF-8 are seen through, so the measure is the one of the bank's records.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace layouts::detect {

struct FileSample {
  std::uintmax_t bytes = 0;
  long long lines = 0;       // lines sampled, blank lines included
  long long blankLines = 0;
  std::size_t longest = 0;   // characters of the longest line
  std::size_t longestText = 0;  // of the longest line without its trailing blanks
  std::size_t shortest = 0;  // of the shortest non-blank line
  bool byteOrderMark = false;
  bool utf8 = false;         // multi-byte UTF-8 characters, counted as one position each
  bool binary = false;       // control bytes no text file holds
  long long headerLine = 0;  // number of the first non-blank line; 0 when there is none
  std::string header;        // that line, as Latin-1 positions
  std::vector<std::string> records;  // the non-blank lines sampled, as Latin-1 positions
  std::vector<long long> recordLines;  // their line numbers
};

// Reads at most `maxLines` lines. Raises plat::FileError when the file cannot be read.
FileSample SampleFile(const std::filesystem::path& path, long long maxLines = 2000);

}  // namespace layouts::detect
