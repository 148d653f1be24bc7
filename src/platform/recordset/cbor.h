#pragma once
// Minimal streaming CBOR (RFC 8949) over a file descriptor: definite lengths only, the
// subset record set files use. Read errors of the system are std::system_error; damaged
// input is cbor::Error.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat::cbor {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum Major : unsigned { kUint = 0, kNegInt = 1, kBytes = 2, kText = 3, kArray = 4, kMap = 5, kTag = 6, kSimple = 7 };
inline constexpr uint64_t kSelfDescribeTag = 55799;

class Writer {
 public:
  explicit Writer(int fd);
  void Head(Major major, uint64_t arg);
  void Text(std::string_view s);
  void Uint(uint64_t v) { Head(kUint, v); }
  void Double(double v);
  void Bool(bool b);
  void Null();
  void Flush();

 private:
  void Put(const unsigned char* p, std::size_t n);
  int fd_;
  std::vector<unsigned char> buf_;
};

struct Head {
  Major major;
  unsigned info;  // the low five bits of the initial byte
  uint64_t arg;   // length, count, integer, tag or the bits of a float
  bool IsNull() const { return major == kSimple && info == 22; }
  bool IsBool() const { return major == kSimple && (info == 20 || info == 21); }
  bool IsFloat() const { return major == kSimple && info >= 25 && info <= 27; }
};

class Reader {
 public:
  Reader(int fd, uint64_t size);
  uint64_t Remaining() const { return remaining_; }
  Head ReadHead();
  void ReadRaw(void* out, std::size_t n);
  // Payload of a text head; the length is checked against what is left of the input.
  void ReadPayload(const Head& h, std::string& out);
  void Skip(const Head& h, int depth = 0);

 private:
  unsigned char Byte();
  void Fill();
  int fd_;
  uint64_t remaining_;
  std::vector<unsigned char> buf_;
  std::size_t pos_ = 0, end_ = 0;
};

// Value of a number head (integer or float); false for other heads.
bool ToDouble(const Head& h, double& out);

}  // namespace plat::cbor
