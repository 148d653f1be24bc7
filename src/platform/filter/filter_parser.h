#pragma once
// Syntax tree of filter texts, before names are bound to fields.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filter/filter_lexer.h"

namespace plat::filter::detail {

// Deeper nesting (parentheses plus NOTs) is refused, so nothing recurses unbounded.
inline constexpr int kMaxNesting = 256;

struct Operand {
  enum class Kind { Field, String, Number } kind = Kind::Field;
  std::size_t pos = 0;
  std::string text;  // field name or string value
  double number = 0;
};

struct SyntaxNode {
  // And and Or hold two or more children, so long chains stay shallow.
  enum class Kind { And, Or, Not, IsNull, IsNotNull, Compare } kind = Kind::Compare;
  std::vector<SyntaxNode> children;
  Operand lhs, rhs;  // IsNull/IsNotNull use lhs only
  CompareOp op = CompareOp::Eq;
};

// The tree of a text that holds at least one token. FilterError on bad syntax.
SyntaxNode Parse(std::string_view text);

}  // namespace plat::filter::detail
