#pragma once
// Reads a text file as lines of bytes. A line ends at LF, CR LF or a lone CR; a last line
// without an end is a line; a final line end adds no empty line. Reads in large blocks,
// so a million-line file costs about what copying it does.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The file cannot be opened or read; the text says which file and why, in Portuguese.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LineReader {
 public:
  explicit LineReader(const std::filesystem::path& path, std::size_t blockSize = 1 << 20);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its end, valid until the next call; false at the end.
  bool Next(std::string_view& line);

  std::uint64_t FileSize() const { return fileSize_; }
  // Bytes consumed so far, line ends included: the progress of the read.
  std::uint64_t BytesRead() const { return consumed_; }
  // Bytes the last line took in the file, its line end included.
  std::size_t LastLineBytes() const { return lastBytes_; }
  std::uint64_t LineCount() const { return lines_; }

 private:
  bool Fill();

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  std::uint64_t fileSize_ = 0, consumed_ = 0, lines_ = 0;
  std::size_t lastBytes_ = 0;
  std::string carry_;  // a line longer than the block
};

}  // namespace plat
