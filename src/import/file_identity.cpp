/*
 * Identifies a return file by its content in a single pass, hashing all its bytes while gathering
 * the first line. That line then gives date and sequence number if it has the shape of a CNAB 240
 * header. A file that cannot be opened or read gives an identity with nothing filled in.
 */
#include "import/file_identity.h"

#include <fstream>
#include <vector>

#include <sodium.h>

namespace Cli_pag00202 {

namespace {

// The FEBRABAN CNAB 240 file header: record type "0" at 8, the file's date (ddmmyyyy) at
// 144-151 and its sequence number at 158-163. The banks' own layouts are hashed only.
void FromCnab240Header(const std::string& line, ReturnFileIdentity& id) {
  // Layout positions count from 1 and indexes from 0, so position 8 is line[7]; 163 characters
  // cover the last field.
  if (line.size() < 163 || line[7] != '0') return;
  const std::string date = line.substr(143, 8), seq = line.substr(157, 6);
  // The digit check keeps stoi from throwing; "05032024" becomes 2024, 3, 5.
  if (date.find_first_not_of("0123456789") == std::string::npos) {
    if (auto d = plat::TryEncodeDate(std::stoi(date.substr(4, 4)), std::stoi(date.substr(2, 2)),
                                     std::stoi(date.substr(0, 2))))
      id.dtArquivo = *d;
  }
  if (seq.find_first_not_of("0123456789") == std::string::npos) id.sequencia = seq;
}

}  // namespace

ReturnFileIdentity IdentifyReturnFile(const std::string& path) {
  ReturnFileIdentity id;
  std::ifstream in(path, std::ios::binary);
  if (!in) return id;
  crypto_hash_sha256_state st;
  crypto_hash_sha256_init(&st);
  std::vector<char> buf(1 << 16);
  std::string firstLine;
  bool lineDone = false;
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last block is usually short and fails the stream, yet its bytes still count.
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n == 0) break;
    crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(buf.data()), n);
    for (std::size_t i = 0; i < n && !lineDone; ++i) {
      if (buf[i] == '\n' || buf[i] == '\r')
        lineDone = true;
      else
        firstLine += buf[i];
    }
  }
  // A hash of half a file must not pass for the file's own.
  if (in.bad()) return id;
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&st, out);
  static const char* hex = "0123456789abcdef";
  for (unsigned char b : out) {
    id.sha256 += hex[b >> 4];
    id.sha256 += hex[b & 15];
  }
  FromCnab240Header(firstLine, id);
  return id;
}

}  // namespace Cli_pag00202
