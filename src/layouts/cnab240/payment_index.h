#pragma once
// The rows of the payments read so far by document number and branch, letter case
// ignored: a segment that completes a payment finds its row without a scan of the set.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace layouts::cnab240 {

class PaymentIndex {
 public:
  // The first row given to a payment is the one found, as a locate over the set finds it.
  void Remember(std::string_view document, std::string_view branch, int recNo);
  std::optional<int> Find(std::string_view document, std::string_view branch) const;

 private:
  std::unordered_map<std::string, int> rows_;
};

}  // namespace layouts::cnab240
