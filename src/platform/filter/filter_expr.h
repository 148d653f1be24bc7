#pragma once
// Filter expressions of record sets, as the screens write them:
//   NOT BOLETO IS NULL
//   NOT BOLETO IS NULL AND SITUACAO = 'S'
//   CDGERAL = 'S'OR CDLINHA = '0000000007'      (no blank needed before OR)
//   IDHEADERLOTE = '12'
// Grammar (keywords case-insensitive, field names unquoted or in [brackets]):
//   expr    := or
//   or      := and { OR and }
//   and     := unary { AND unary }
//   unary   := NOT unary | primary
//   primary := '(' expr ')' | operand ( IS [NOT] NULL | cmp operand )
//   operand := field | 'string' ('' inside for a quote) | number
//   cmp     := = | <> | < | > | <= | >=
// Comparisons with a null side are false (NOT makes them true). Strings compare by
// bytes; a float or date field compares with a number, a date also with a 'dd/mm/yyyy'
// string.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordset/recordset.h"

namespace plat::filter {

// What the evaluator needs of a row.
class RowView {
 public:
  virtual ~RowView() = default;
  virtual bool IsNull(int field) const = 0;
  virtual std::string_view GetString(int field) const = 0;  // string fields
  virtual double GetNumber(int field) const = 0;            // float and date fields
};

// A term "field = 'value'" whose rows an index can hand over.
struct EqualityTerm {
  int field;
  std::string value;
};

class CompiledFilter {
 public:
  CompiledFilter();
  ~CompiledFilter();
  CompiledFilter(CompiledFilter&&) noexcept;
  CompiledFilter& operator=(CompiledFilter&&) noexcept;

  bool Matches(const RowView& row) const;

  // Equality terms on string fields whose rows together hold every matching row, when
  // the expression allows such a set (an equality, an OR of such sets, an AND with one
  // such side); nullopt when only a scan finds the rows. Candidates still go through
  // Matches.
  const std::optional<std::vector<EqualityTerm>>& CandidateTerms() const;

  struct Node;

 private:
  friend CompiledFilter Compile(std::string_view, const std::vector<FieldDef>&);
  std::unique_ptr<Node> root_;
  std::optional<std::vector<EqualityTerm>> candidates_;
};

// Parses and binds the text to the fields. FilterError (with the 0-based position of
// the fault) for bad syntax, an unknown field or a comparison of mismatched kinds.
// An empty or blank text matches every row.
CompiledFilter Compile(std::string_view text, const std::vector<FieldDef>& fields);

}  // namespace plat::filter
