/*
 * Joins the stages of a filter: Compile parses and binds the text, then moves the program and its
 * index terms into the result, which Matches runs from node 0. Blank text leaves no program, and
 * Matches then accepts every row.
 */
#include "platform/filter/filter_expr.h"

#include <cstdint>
#include <limits>

#include "platform/filter/filter_binder.h"
#include "platform/filter/filter_error.h"
#include "platform/filter/filter_eval.h"
#include "platform/text.h"

namespace plat::filter {

// Defined here because destroying the unique_ptr needs the full Node type, which the header only
// declares.
CompiledFilter::CompiledFilter() = default;
CompiledFilter::~CompiledFilter() = default;
CompiledFilter::CompiledFilter(CompiledFilter&&) noexcept = default;
CompiledFilter& CompiledFilter::operator=(CompiledFilter&&) noexcept = default;

bool CompiledFilter::Matches(const RowView& row) const {
  return !root_ || detail::Evaluate(*root_, 0, row);
}

const std::optional<std::vector<EqualityTerm>>& CompiledFilter::CandidateTerms() const {
  return candidates_;
}

CompiledFilter Compile(std::string_view text, const std::vector<FieldDef>& fields) {
  CompiledFilter out;
  if (EmptyString(text)) return out;
  // Program nodes keep offsets in 32 bits.
  if (text.size() > std::numeric_limits<std::uint32_t>::max() / 2)
    detail::Fail(0, "filtro longo demais");
  detail::BoundFilter bound = detail::Bind(detail::Parse(text), fields);
  out.root_ = std::move(bound.program);
  out.candidates_ = std::move(bound.candidates);
  return out;
}

}  // namespace plat::filter
