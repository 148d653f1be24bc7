/*
 * Runs the flat program on one row by recursion over node indices, without building a tree. Chains
 * stop at the first child that settles the result, and comparisons check for null before they read
 * a value.
 */
#include "platform/filter/filter_eval.h"

#include <string_view>

namespace plat::filter::detail {

bool Evaluate(const CompiledFilter::Node& program, std::uint32_t at, const RowView& row) {
  const ProgramNode& n = program.nodes[at];
  switch (n.code) {
    case OpCode::True: return true;
    case OpCode::False: return false;
    case OpCode::And:
      // A child's end is its next sibling's index. With an AND at 0 ending at 3 and two leaves, c
      // goes 1, 2, 3 and stops.
      for (std::uint32_t c = at + 1; c < n.end; c = program.nodes[c].end)
        if (!Evaluate(program, c, row)) return false;
      return true;
    case OpCode::Or:
      for (std::uint32_t c = at + 1; c < n.end; c = program.nodes[c].end)
        if (Evaluate(program, c, row)) return true;
      return false;
    // The single operand of NOT sits directly after it.
    case OpCode::Not: return !Evaluate(program, at + 1, row);
    case OpCode::IsNull: return row.IsNull(n.field);
    case OpCode::IsNotNull: return !row.IsNull(n.field);
    case OpCode::FieldString: {
      if (row.IsNull(n.field)) return false;
      // A view into the arena, so no text is copied per row.
      const std::string_view constant(program.arena.data() + n.offset, n.length);
      return Holds(n.op, row.GetString(n.field).compare(constant));
    }
    case OpCode::FieldNumber:
      return !row.IsNull(n.field) && Holds(n.op, row.GetNumber(n.field), n.number);
    case OpCode::FieldsString:
      if (row.IsNull(n.field) || row.IsNull(n.field2)) return false;
      return Holds(n.op, row.GetString(n.field).compare(row.GetString(n.field2)));
    case OpCode::FieldsNumber:
      if (row.IsNull(n.field) || row.IsNull(n.field2)) return false;
      return Holds(n.op, row.GetNumber(n.field), row.GetNumber(n.field2));
  }
  return false;
}

}  // namespace plat::filter::detail
