#pragma once
// A ZIP archive written member by member, each deflated as it streams in: a workbook of
// 100,000 rows never sits whole in memory. Fast deflate: an export is written for a person
// waiting on it, and the saving of harder compression is small on sheet XML.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <zlib.h>

namespace plat::xport {

class ZipWriter {
 public:
  // Opens (replaces) the file; Failed() tells whether it could.
  explicit ZipWriter(const std::string& path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  void Begin(const std::string& name);
  void Write(std::string_view data);
  void End();
  // Writes the directory and closes the file.
  void Close();

  // The first failure (errno's), if any; once failed, further writes do nothing.
  bool Failed() const { return static_cast<bool>(error_); }
  std::error_code Error() const { return error_; }

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0, packed = 0, size = 0, offset = 0;
  };
  void Deflate(int flush);
  void Put(const void* data, std::size_t n);
  void Fail();

  std::FILE* file_ = nullptr;
  z_stream z_{};
  bool deflating_ = false;
  std::vector<Entry> entries_;
  std::vector<unsigned char> out_;
  std::uint32_t written_ = 0;
  std::error_code error_;
};

}  // namespace plat::xport
