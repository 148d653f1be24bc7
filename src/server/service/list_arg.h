#pragma once
// List arguments of GetCNABPag (operators, suppliers, beneficiary banks, settlement types).
// Format: values separated by "," or ";" (a blank between values also separates), each
// optionally in single or double quotes (a doubled quote inside stands for one). Outer
// blanks are dropped, empty items ignored, duplicates kept once. A blank text is an empty
// list, which means "no bound".
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class ListArgError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws ListArgError on an unclosed quote or more than maxItems values.
std::vector<std::string> ParseListArg(std::string_view text, std::size_t maxItems = 1000);

}  // namespace srv
