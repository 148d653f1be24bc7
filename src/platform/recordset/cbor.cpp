/*
 * Encodes and decodes CBOR items through a 64 KiB buffer over a file descriptor that the caller
 * opens and closes. The writer sends its buffer out when the next piece does not fit, so the
 * caller must end with Flush or lose the tail. The reader counts down from the size given at
 * construction; after each head the caller must consume its payload or nested items before reading
 * the next head.
 */
#include "platform/recordset/cbor.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

namespace plat::cbor {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
// Bounds the recursion of Skip, so deeply nested input ends in an Error and not in stack
// exhaustion.
constexpr int kMaxDepth = 32;
}  // namespace

// --- writing -------------------------------------------------------------------------

Writer::Writer(int fd) : fd_(fd) { buf_.reserve(kBufferSize); }

void Writer::Put(const unsigned char* p, std::size_t n) {
  // Flushing first keeps the bytes in order, also when a piece larger than the buffer is written
  // directly below.
  if (buf_.size() + n > kBufferSize) Flush();
  if (n > kBufferSize) {
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        throw std::system_error(errno, std::generic_category());
      }
      // write may take fewer bytes than asked, so the loop goes on from where it stopped.
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return;
  }
  buf_.insert(buf_.end(), p, p + n);
}

void Writer::Flush() {
  const unsigned char* p = buf_.data();
  std::size_t n = buf_.size();
  while (n > 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category());
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  // Cleared only once every byte has been written.
  buf_.clear();
}

// Uses the shortest form. The major type fills the top three bits; an argument below 24 shares
// that byte, a larger one follows in 1, 2, 4 or 8 bytes, high byte first. A text of 300 bytes
// gives 0x60 | 25 = 0x79, then 01 2C.
void Writer::Head(Major major, uint64_t arg) {
  unsigned char b[9];
  auto m = static_cast<unsigned char>(major << 5);
  std::size_t n;
  if (arg < 24) {
    b[0] = static_cast<unsigned char>(m | arg);
    n = 1;
  } else {
    int bytes = arg <= 0xFF ? 1 : arg <= 0xFFFF ? 2 : arg <= 0xFFFFFFFFULL ? 4 : 8;
    b[0] = static_cast<unsigned char>(m | (bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27));
    for (int i = 0; i < bytes; ++i) b[1 + i] = static_cast<unsigned char>(arg >> (8 * (bytes - 1 - i)));
    n = 1 + static_cast<std::size_t>(bytes);
  }
  Put(b, n);
}

void Writer::Text(std::string_view s) {
  Head(kText, s.size());
  Put(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

void Writer::Double(double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  unsigned char b[9];
  b[0] = 0xFB;
  for (int i = 0; i < 8; ++i) b[1 + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
  Put(b, 9);
}

void Writer::Bool(bool v) {
  // Major type 7 with info 21 for true and 20 for false, as IsBool expects.
  unsigned char b = v ? 0xF5 : 0xF4;
  Put(&b, 1);
}

void Writer::Null() {
  unsigned char b = 0xF6;
  Put(&b, 1);
}

// --- reading -------------------------------------------------------------------------

Reader::Reader(int fd, uint64_t size) : fd_(fd), remaining_(size), buf_(kBufferSize) {}

// Overwrites the buffer, so it may run only when pos_ has reached end_. A short read is fine: end_
// records what arrived.
void Reader::Fill() {
  for (;;) {
    ssize_t r = ::read(fd_, buf_.data(), buf_.size());
    if (r < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category());
    }
    if (r == 0) throw Error("fim inesperado dos dados");  // the file shrank while read
    pos_ = 0;
    end_ = static_cast<std::size_t>(r);
    return;
  }
}

unsigned char Reader::Byte() {
  // The declared size is the limit, even if the file has grown since.
  if (remaining_ == 0) throw Error("fim inesperado dos dados");
  if (pos_ == end_) Fill();
  --remaining_;
  return buf_[pos_++];
}

void Reader::ReadRaw(void* out, std::size_t n) {
  // Checked for the whole length before anything is copied; the copy itself may span several
  // fills.
  if (n > remaining_) throw Error("fim inesperado dos dados");
  auto* dst = static_cast<unsigned char*>(out);
  while (n > 0) {
    if (pos_ == end_) Fill();
    std::size_t k = std::min(n, end_ - pos_);
    std::memcpy(dst, buf_.data() + pos_, k);
    pos_ += k;
    dst += k;
    n -= k;
    remaining_ -= k;
  }
}

Head Reader::ReadHead() {
  unsigned char b = Byte();
  Head h{static_cast<Major>(b >> 5), static_cast<unsigned>(b & 31), 0};
  if (h.info < 24) {
    h.arg = h.info;
  } else if (h.info <= 27) {
    // Infos 24 to 27 mean 1, 2, 4 and 8 bytes: info 25 followed by 01 2C gives 300.
    int bytes = 1 << (h.info - 24);
    for (int i = 0; i < bytes; ++i) h.arg = (h.arg << 8) | Byte();
  } else {
    throw Error("codificação CBOR não suportada");  // reserved codes, indefinite lengths
  }
  return h;
}

void Reader::ReadPayload(const Head& h, std::string& out) {
  // Checked before the resize, so a damaged length cannot ask for a huge allocation.
  if (h.arg > remaining_) throw Error("tamanho de texto além do fim dos dados");
  out.resize(static_cast<std::size_t>(h.arg));
  ReadRaw(out.data(), out.size());
}

void Reader::Skip(const Head& h, int depth) {
  if (depth > kMaxDepth) throw Error("aninhamento excessivo");
  switch (h.major) {
    case kUint:
    case kNegInt:
    case kSimple: return;
    case kBytes:
    case kText: {
      if (h.arg > remaining_) throw Error("tamanho além do fim dos dados");
      std::string sink;
      uint64_t left = h.arg;
      while (left > 0) {
        // Read and dropped in pieces, so skipping a long text never takes more than one buffer's
        // worth of memory.
        std::size_t k = static_cast<std::size_t>(std::min<uint64_t>(left, kBufferSize));
        sink.resize(k);
        ReadRaw(sink.data(), k);
        left -= k;
      }
      return;
    }
    case kArray:
    case kMap: {
      uint64_t items = h.arg;
      // Each item takes at least one byte and each map entry two. Dividing what remains, and not
      // doubling the count first, avoids overflow.
      if (items > remaining_ || (h.major == kMap && items > remaining_ / 2)) throw Error("contagem além do fim dos dados");
      if (h.major == kMap) items *= 2;
      for (uint64_t i = 0; i < items; ++i) Skip(ReadHead(), depth + 1);
      return;
    }
    // A tag wraps exactly one item, which is skipped with it.
    case kTag: Skip(ReadHead(), depth + 1); return;
  }
}

bool ToDouble(const Head& h, double& out) {
  switch (h.major) {
    case kUint: out = static_cast<double>(h.arg); return true;
    // The argument n stands for -1 - n, so 499 means -500. Working in double avoids integer
    // overflow for the largest arguments.
    case kNegInt: out = -1.0 - static_cast<double>(h.arg); return true;
    case kSimple:
      if (h.info == 27) {
        out = std::bit_cast<double>(h.arg);
      } else if (h.info == 26) {
        out = std::bit_cast<float>(static_cast<uint32_t>(h.arg));
      } else if (h.info == 25) {
        auto half = static_cast<unsigned>(h.arg);
        int exp = (half >> 10) & 0x1F;
        double mant = half & 0x3FF;
        // Exponent 0 is a subnormal, 31 infinity or NaN, the rest carry an implicit leading bit:
        // 0x3C00 has exponent 15 and mantissa 0, so 1024 * 2^-10 = 1.
        double v = exp == 0 ? std::ldexp(mant, -24) : exp != 31 ? std::ldexp(mant + 1024, exp - 25) : mant == 0 ? INFINITY : NAN;
        out = (half & 0x8000) ? -v : v;
      } else {
        return false;
      }
      return true;
    default: return false;
  }
}

}  // namespace plat::cbor
