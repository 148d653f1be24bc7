/*
 * Splits a list argument into its distinct values, in order of first appearance. One pass skips
 * separators, reads a quoted or bare item and hands it to push, which alone decides whether it is
 * kept.
 */
#include "server/service/list_arg.h"

#include <algorithm>

namespace srv {

std::vector<std::string> ParseListArg(std::string_view text, std::size_t maxItems) {
  std::vector<std::string> out;
  auto push = [&](std::string v) {
    // Duplicates leave before the count is checked, so repeating a value never exceeds maxItems.
    if (v.empty() || std::find(out.begin(), out.end(), v) != out.end()) return;
    if (out.size() >= maxItems) throw ListArgError("lista com itens demais");
    out.push_back(std::move(v));
  };
  // Without the cast, bytes of accented letters could be negative where char is signed, and would
  // count as separators.
  auto isSep = [](char c) { return c == ',' || c == ';' || static_cast<unsigned char>(c) <= 0x20; };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSep(text[i])) ++i;
    if (i >= text.size()) break;
    std::string item;
    if (text[i] == '\'' || text[i] == '"') {
      char q = text[i++];
      bool closed = false;
      while (i < text.size()) {
        if (text[i] == q) {
          // A doubled quote adds one and reading goes on: 'D''Avila' gives D'Avila.
          if (i + 1 < text.size() && text[i + 1] == q) {
            item += q;
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        item += text[i++];
      }
      if (!closed) throw ListArgError("lista com aspas não fechadas");
      // Blanks inside quotes are part of the value, outer ones are not.
      auto b = item.find_first_not_of(' '), e = item.find_last_not_of(' ');
      item = b == std::string::npos ? std::string() : item.substr(b, e - b + 1);
    } else {
      while (i < text.size() && !isSep(text[i])) item += text[i++];
    }
    push(std::move(item));
  }
  return out;
}

}  // namespace srv
