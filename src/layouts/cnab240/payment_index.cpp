/*
 * Maps a payment's document number and branch to its row number through one folded text key, which
 * Remember and Find both build with KeyOf.
 */
#include "layouts/cnab240/payment_index.h"

namespace layouts::cnab240 {

namespace {

// Document and branch (file bytes) with ASCII and Latin-1 letters folded.
std::string KeyOf(std::string_view document, std::string_view branch) {
  std::string key;
  key.reserve(document.size() + branch.size() + 1);
  // The 0x01 between the parts keeps "12" + "3" apart from "1" + "23".
  for (std::string_view part : {document, std::string_view("\x01", 1), branch})
    for (char ch : part) {
      auto c = static_cast<unsigned char>(ch);
      // Adding 0x20 turns 0xC7 (Ç) into 0xE7 (ç); 0xD7 is the multiplication sign, not a letter.
      if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<unsigned char>(c + 0x20);
      key += static_cast<char>(c);
    }
  return key;
}

}  // namespace

void PaymentIndex::Remember(std::string_view document, std::string_view branch, int recNo) {
  rows_.try_emplace(KeyOf(document, branch), recNo);
}

std::optional<int> PaymentIndex::Find(std::string_view document, std::string_view branch) const {
  if (auto found = rows_.find(KeyOf(document, branch)); found != rows_.end()) return found->second;
  return std::nullopt;
}

}  // namespace layouts::cnab240
