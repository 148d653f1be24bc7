#pragma once
// One record's table from the parts that readers share and the parts that are a bank's own,
// so a shared part is written once and each bank's whole record stays one table.
#include <algorithm>
#include <array>
#include <cstddef>

#include "layouts/core/layout.h"

namespace layouts::fixed {

template <std::size_t... N>
constexpr auto JoinLayouts(const FieldRule (&... parts)[N]) {
  std::array<FieldRule, (N + ...)> out{};
  std::size_t at = 0;
  ((std::copy(std::begin(parts), std::end(parts), out.begin() + at), at += N), ...);
  return out;
}

}  // namespace layouts::fixed
