#pragma once
// Fixed positions of a record: 1-based start and length in bytes. A field beyond the end
// of a short line reads as the bytes that are there, possibly none.
#include <string>
#include <string_view>

#include "platform/latin1.h"

namespace layouts {

struct Pos {
  int start;
  int length;
};

inline std::string_view Raw(std::string_view line, Pos p) {
  auto from = static_cast<std::size_t>(p.start - 1);
  if (p.start < 1 || from >= line.size()) return {};
  return line.substr(from, static_cast<std::size_t>(p.length));
}

// The field as text for the working set (Latin-1 in the file, UTF-8 in memory).
inline std::string Text(std::string_view line, Pos p) { return plat::Latin1ToUtf8(Raw(line, p)); }

inline char CharAt(std::string_view line, int position) {
  auto i = static_cast<std::size_t>(position - 1);
  return position >= 1 && i < line.size() ? line[i] : '\0';
}

}  // namespace layouts
