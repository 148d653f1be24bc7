#include "platform/line_reader.h"
#include "platform/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace plat {

namespace {
std::string SystemText(int err) { return SystemReason(err); }

// Offset of the first CR or LF in [p, p + n), or n. Block searches instead of a byte loop;
// the window grows so that a file of lone CRs is not searched to the block's end for an LF
// on every line.
std::size_t FindLineEnd(const char* p, std::size_t n) {
  std::size_t window = 4096;
  for (std::size_t from = 0; from < n; window *= 2) {
    const std::size_t len = std::min(window, n - from);
    const char* w = p + from;
    const auto* lf = static_cast<const char*>(std::memchr(w, '\n', len));
    const std::size_t limit = lf ? static_cast<std::size_t>(lf - w) : len;
    if (const auto* cr = static_cast<const char*>(std::memchr(w, '\r', limit))) return from + static_cast<std::size_t>(cr - w);
    if (lf) return from + limit;
    from += len;
  }
  return n;
}
}  // namespace

LineReader::LineReader(const std::filesystem::path& path, std::size_t blockSize) : path_(path) {
  if (blockSize < 2) blockSize = 2;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw FileError("Não foi possível abrir o arquivo " + path.string() + ": é um diretório");
#if defined(_WIN32)
  file_ = _wfopen(path.c_str(), L"rb");
#else
  file_ = std::fopen(path.c_str(), "rb");
#endif
  if (!file_) throw FileError("Não foi possível abrir o arquivo " + path.string() + ": " + SystemText(errno));
  auto size = std::filesystem::file_size(path, ec);
  fileSize_ = ec ? 0 : size;
  buf_.resize(blockSize);
}

LineReader::~LineReader() {
  if (file_) std::fclose(file_);
}

bool LineReader::Fill() {
  if (eof_) return false;
  // Keep the unread tail at the front of the buffer.
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buf_.size()) return true;
  std::size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, file_);
  if (n == 0) {
    if (std::ferror(file_)) throw FileError("Erro de leitura no arquivo " + path_.string() + ": " + SystemText(errno));
    eof_ = true;
    return false;
  }
  end_ += n;
  return true;
}

bool LineReader::Next(std::string_view& line) {
  carry_.clear();
  bool carrying = false;
  const auto emit = [&](std::size_t len, std::size_t ending) {
    const char* from = buf_.data() + begin_;
    if (carrying) {
      carry_.append(from, len);
      line = carry_;
      lastBytes_ = carry_.size() + ending;
    } else {
      line = std::string_view(from, len);
      lastBytes_ = len + ending;
    }
    begin_ += len + ending;
    consumed_ += lastBytes_;
    ++lines_;
    return true;
  };
  for (;;) {
    const char* base = buf_.data();
    std::size_t i = begin_ + FindLineEnd(base + begin_, end_ - begin_);
    if (i < end_) {
      if (base[i] == '\r' && i + 1 == end_ && !eof_) {
        // A CR closing the block: only the next byte tells whether it is CR LF.
        if (begin_ == 0 && end_ == buf_.size()) {
          carry_.append(base, i);
          carrying = true;
          buf_[0] = '\r';
          end_ = 1;
        }
        Fill();
        continue;
      }
      std::size_t ending = (base[i] == '\r' && i + 1 < end_ && base[i + 1] == '\n') ? 2 : 1;
      return emit(i - begin_, ending);
    }
    if (eof_) {
      if (begin_ == end_ && !carrying) return false;
      return emit(end_ - begin_, 0);
    }
    if (begin_ == 0 && end_ == buf_.size()) {
      // The line is longer than the block: keep its start aside.
      carry_.append(base, end_);
      carrying = true;
      begin_ = end_ = 0;
    }
    Fill();
  }
}

}  // namespace plat
