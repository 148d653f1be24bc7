#pragma once
// Binding a syntax tree to fields: names to indices, kinds checked, dates parsed,
// constant comparisons folded, the index terms worked out.
#include <memory>
#include <optional>
#include <vector>

#include "platform/filter/filter_parser.h"
#include "platform/filter/filter_program.h"

namespace plat::filter::detail {

struct BoundFilter {
  std::unique_ptr<CompiledFilter::Node> program;
  std::optional<std::vector<EqualityTerm>> candidates;
};

// FilterError at the operand's position for an unknown field or mismatched kinds.
BoundFilter Bind(const SyntaxNode& root, const std::vector<FieldDef>& fields);

}  // namespace plat::filter::detail
