#pragma once
// A segment's table as another table and its differences: a field at another place, a field
// the handler reads instead of the table, a field the bank lacks, and the bank's own fields
// (plain FieldRules, after the others). Evaluated at compile time: a difference that names
// no field of the table, or a field the table already has, does not compile.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "layouts/core/layout.h"

namespace layouts::cnab240::amend {

struct Moved {
  std::string_view name;
  Pos pos;
};
struct Kept {
  std::string_view name;
};
struct Dropped {
  std::string_view name;
};

constexpr Moved At(std::string_view name, Pos pos) { return {name, pos}; }
constexpr Kept ReadByHandler(std::string_view name) { return {name}; }
constexpr Dropped Without(std::string_view name) { return {name}; }

namespace detail {

template <std::size_t N>
struct Rules {
  std::array<FieldRule, N> rules{};
  std::size_t count = 0;

  constexpr std::size_t Find(std::string_view name) const {
    for (std::size_t i = 0; i < count; ++i)
      if (rules[i].name == name) return i;
    throw "field not in the table amended";
  }
  constexpr void Apply(const Moved& c) { rules[Find(c.name)].pos = c.pos; }
  constexpr void Apply(const Kept& c) {
    FieldRule& rule = rules[Find(c.name)];
    rule = {.name = rule.name, .pos = rule.pos};
  }
  constexpr void Apply(const Dropped& c) {
    for (std::size_t i = Find(c.name); i + 1 < count; ++i) rules[i] = rules[i + 1];
    --count;
  }
  constexpr void Apply(const FieldRule& added) {
    for (std::size_t i = 0; i < count; ++i)
      if (rules[i].name == added.name) throw "field already in the table amended";
    rules[count++] = added;
  }
};

template <std::size_t N, class... Change>
constexpr auto Amend(const FieldRule* base, const Change&... changes) {
  constexpr std::size_t added = (std::size_t{0} + ... + std::is_same_v<Change, FieldRule>);
  constexpr std::size_t dropped = (std::size_t{0} + ... + std::is_same_v<Change, Dropped>);
  Rules<N + added> work;
  for (std::size_t i = 0; i < N; ++i) work.rules[work.count++] = base[i];
  (work.Apply(changes), ...);
  std::array<FieldRule, N + added - dropped> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = work.rules[i];
  return out;
}

}  // namespace detail

template <std::size_t N, class... Change>
constexpr auto Amend(const FieldRule (&base)[N], const Change&... changes) {
  return detail::Amend<N>(base, changes...);
}
template <std::size_t N, class... Change>
constexpr auto Amend(const std::array<FieldRule, N>& base, const Change&... changes) {
  return detail::Amend<N>(base.data(), changes...);
}

}  // namespace layouts::cnab240::amend
