/*
 * Streams deflated members into a ZIP file and finishes it with the directory that readers look
 * up. The order is Begin, Write as often as needed, End for each member, then Close once; one
 * member is open at a time. Entries collected on the way supply the directory, and written_ tracks
 * the append position from which offsets are taken. The first error is kept and turns later output
 * into no-ops, so callers may check once after Close.
 */
#include "platform/export/zip_writer.h"

#include <cerrno>

namespace plat::xport {

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::uint16_t kDeflated = 8, kVersion = 20;
constexpr std::uint16_t kUtf8Names = 1 << 11;
// 1 January 2026, 00:00 in DOS form: members carry no meaningful time of their own.
constexpr std::uint16_t kDosTime = 0, kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;

// ZIP numbers are little-endian; writing them byte by byte gives the same file on any host.
void Le16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xff);
  b += static_cast<char>(v >> 8);
}
void Le32(std::string& b, std::uint32_t v) {
  Le16(b, static_cast<std::uint16_t>(v & 0xffff));
  Le16(b, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

ZipWriter::ZipWriter(const std::string& path) : out_(kChunk) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) Fail();
}

// Releases what is still held when Close was not reached; it does not write the directory, so such
// a file is no complete archive.
ZipWriter::~ZipWriter() {
  if (deflating_) deflateEnd(&z_);
  if (file_) std::fclose(file_);
}

void ZipWriter::Fail() {
  if (!error_) error_ = std::error_code(errno ? errno : EIO, std::generic_category());
}

void ZipWriter::Put(const void* data, std::size_t n) {
  if (error_ || n == 0) return;
  errno = 0;
  if (std::fwrite(data, 1, n, file_) != n) Fail();
  written_ += static_cast<std::uint32_t>(n);
}

void ZipWriter::Begin(const std::string& name) {
  if (error_) return;
  // The offset is taken before the header goes out, so it points at the header's first byte.
  entries_.push_back({name, 0, 0, 0, written_});
  // Sizes and CRC are patched in by End(), which knows them.
  std::string h;
  Le32(h, 0x04034b50);
  Le16(h, kVersion);
  Le16(h, kUtf8Names);
  Le16(h, kDeflated);
  Le16(h, kDosTime);
  Le16(h, kDosDate);
  Le32(h, 0);
  Le32(h, 0);
  Le32(h, 0);
  Le16(h, static_cast<std::uint16_t>(name.size()));
  Le16(h, 0);
  h += name;
  Put(h.data(), h.size());
  z_ = z_stream{};
  // Negative window bits ask zlib for a raw stream without its own header and checksum, which is
  // the form ZIP stores.
  if (deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    errno = ENOMEM;
    Fail();
    return;
  }
  deflating_ = true;
}

void ZipWriter::Deflate(int flush) {
  do {
    z_.next_out = out_.data();
    z_.avail_out = static_cast<uInt>(out_.size());
    deflate(&z_, flush);
    // A full output buffer may mean that more is pending, so the loop runs until deflate leaves
    // room in it.
    Put(out_.data(), out_.size() - z_.avail_out);
  } while (z_.avail_out == 0 && !error_);
}

void ZipWriter::Write(std::string_view data) {
  if (error_ || !deflating_ || data.empty()) return;
  Entry& e = entries_.back();
  // The checksum and size cover the data before compression and build up over successive calls.
  e.crc = static_cast<std::uint32_t>(crc32(e.crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  e.size += static_cast<std::uint32_t>(data.size());
  z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z_.avail_in = static_cast<uInt>(data.size());
  Deflate(Z_NO_FLUSH);
}

void ZipWriter::End() {
  if (!deflating_) return;
  if (!error_) {
    z_.avail_in = 0;
    Deflate(Z_FINISH);
  }
  Entry& e = entries_.back();
  // total_out must be read before the stream is released and later reset by Begin.
  e.packed = static_cast<std::uint32_t>(z_.total_out);
  deflateEnd(&z_);
  deflating_ = false;
  if (error_) return;
  std::string sizes;
  Le32(sizes, e.crc);
  Le32(sizes, e.packed);
  Le32(sizes, e.size);
  errno = 0;
  // The CRC field lies 14 bytes into the header: 4 of signature and five 2-byte fields. The last
  // seek returns to the end, or the next member would overwrite this one.
  if (std::fseek(file_, static_cast<long>(e.offset) + 14, SEEK_SET) != 0 || std::fwrite(sizes.data(), 1, 12, file_) != 12 ||
      std::fseek(file_, 0, SEEK_END) != 0)
    Fail();
}

void ZipWriter::Close() {
  End();
  std::string dir;
  for (const Entry& e : entries_) {
    Le32(dir, 0x02014b50);
    Le16(dir, kVersion);
    Le16(dir, kVersion);
    Le16(dir, kUtf8Names);
    Le16(dir, kDeflated);
    Le16(dir, kDosTime);
    Le16(dir, kDosDate);
    Le32(dir, e.crc);
    Le32(dir, e.packed);
    Le32(dir, e.size);
    Le16(dir, static_cast<std::uint16_t>(e.name.size()));
    Le32(dir, 0);  // extra and comment lengths
    Le32(dir, 0);  // disk, internal attributes
    Le32(dir, 0);  // external attributes
    Le32(dir, e.offset);
    dir += e.name;
  }
  // Taken before the end record is added to the same string, since the size must cover the entries
  // alone.
  const auto dirSize = static_cast<std::uint32_t>(dir.size());
  Le32(dir, 0x06054b50);
  Le32(dir, 0);  // this disk, the directory's disk
  Le16(dir, static_cast<std::uint16_t>(entries_.size()));
  Le16(dir, static_cast<std::uint16_t>(entries_.size()));
  Le32(dir, dirSize);
  // Nothing of the directory has been put yet, so written_ is still the offset at which it starts.
  Le32(dir, written_);
  Le16(dir, 0);
  Put(dir.data(), dir.size());
  if (file_) {
    errno = 0;
    if (std::fclose(file_) != 0) Fail();
    // Cleared even when closing failed, so that the destructor does not close the file a second
    // time.
    file_ = nullptr;
  }
}

}  // namespace plat::xport
