#pragma once
// The bound form of a filter that Matches walks: the tree flattened in pre-order into
// one vector, each node knowing where its subtree ends, plus one arena for the strings.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/filter/filter_expr.h"
#include "platform/filter/filter_lexer.h"

namespace plat::filter {

namespace detail {

enum class OpCode : unsigned char {
  True,
  False,
  And,        // children follow, up to end
  Or,
  Not,        // one child follows
  IsNull,     // field
  IsNotNull,
  FieldString,  // field op the arena bytes [offset, offset + length)
  FieldNumber,  // field op number
  FieldsString,  // field op field2, string fields
  FieldsNumber,  // field op field2, float or date fields
};

struct ProgramNode {
  OpCode code = OpCode::True;
  CompareOp op = CompareOp::Eq;
  std::uint32_t end = 0;  // index just past this node's subtree
  int field = -1;
  int field2 = -1;
  std::uint32_t offset = 0, length = 0;
  double number = 0;
};

// c is a three-way result (<0, 0, >0).
inline bool Holds(CompareOp op, int c) {
  switch (op) {
    case CompareOp::Eq: return c == 0;
    case CompareOp::Ne: return c != 0;
    case CompareOp::Lt: return c < 0;
    case CompareOp::Le: return c <= 0;
    case CompareOp::Gt: return c > 0;
    case CompareOp::Ge: return c >= 0;
  }
  return false;
}

inline bool Holds(CompareOp op, double a, double b) {
  switch (op) {
    case CompareOp::Eq: return a == b;
    case CompareOp::Ne: return a != b;
    case CompareOp::Lt: return a < b;
    case CompareOp::Le: return a <= b;
    case CompareOp::Gt: return a > b;
    case CompareOp::Ge: return a >= b;
  }
  return false;
}

}  // namespace detail

struct CompiledFilter::Node {
  std::vector<detail::ProgramNode> nodes;  // nodes[0] is the root
  std::string arena;
};

}  // namespace plat::filter
