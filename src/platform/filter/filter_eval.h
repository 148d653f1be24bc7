#pragma once
// Running a bound filter on one row.
#include "platform/filter/filter_program.h"

namespace plat::filter::detail {

// Whether the subtree at `at` holds for the row. Recursion is bounded by the nesting
// limit, since AND and OR chains are flat.
bool Evaluate(const CompiledFilter::Node& program, std::uint32_t at, const RowView& row);

}  // namespace plat::filter::detail
