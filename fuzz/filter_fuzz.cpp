// Any filter text must compile or fail with a FilterError inside the text, never crash;
// what compiles must run on rows, and its index terms must cover every matching row.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filter/filter_expr.h"

namespace {

// Compiles the input as a filter over five fixed fields and runs what compiles on three fixed
// rows. A field's index in Fields() is also its cell index in each Row, which ties the two tables
// together. Row aborts when the filter asks for something it should not, and the entry point
// aborts when a matching row is missed by the candidate terms.
plat::FieldDef Def(const char* name, plat::FieldKind kind) {
  plat::FieldDef d;
  d.name = name;
  d.kind = kind;
  return d;
}

const std::vector<plat::FieldDef>& Fields() {
  static const std::vector<plat::FieldDef> fields = {
      Def("CDGERAL", plat::FieldKind::String), Def("CDLINHA", plat::FieldKind::String),
      Def("BOLETO", plat::FieldKind::String),  Def("VALOR", plat::FieldKind::Float),
      Def("VENCIMENTO", plat::FieldKind::DateTime),
  };
  return fields;
}

struct Cell {
  bool null;
  std::string_view text;
  double number;
};

// Aborting in the getters turns misuse into a finding: a null cell must be tested with IsNull
// first, and text and number getters accept only fields of their own kind.
class Row : public plat::filter::RowView {
 public:
  explicit Row(std::vector<Cell> cells) : cells_(std::move(cells)) {}
  bool IsNull(int f) const override { return At(f).null; }
  std::string_view GetString(int f) const override {
    if (Fields()[f].kind != plat::FieldKind::String || At(f).null) std::abort();
    return At(f).text;
  }
  double GetNumber(int f) const override {
    if (Fields()[f].kind == plat::FieldKind::String || At(f).null) std::abort();
    return At(f).number;
  }

 private:
  const Cell& At(int f) const {
    if (f < 0 || static_cast<std::size_t>(f) >= cells_.size()) std::abort();
    return cells_[f];
  }
  std::vector<Cell> cells_;
};

// The rows cover all nulls, all values set with one empty string, and a mix with a quote, a
// non-ASCII letter and a negative number.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      Row({{true, {}, 0}, {true, {}, 0}, {true, {}, 0}, {true, {}, 0}, {true, {}, 0}}),
      Row({{false, "S", 0}, {false, "0000000007", 0}, {false, "", 0}, {false, {}, 10.5},
           {false, {}, 45365}}),
      Row({{false, "N", 0}, {true, {}, 0}, {false, "D'Ávila", 0}, {false, {}, -1}, {true, {}, 0}}),
  };
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const plat::filter::CompiledFilter filter = plat::filter::Compile(text, Fields());
    const auto& terms = filter.CandidateTerms();
    for (const Row& row : Rows()) {
      // Without terms there is no promise to check. With terms, a matching row needs at least one
      // hit, so an empty list aborts.
      if (!filter.Matches(row) || !terms) continue;
      bool covered = false;
      for (const auto& t : *terms)
        covered = covered || (!row.IsNull(t.field) && row.GetString(t.field) == t.value);
      if (!covered) std::abort();
    }
  } catch (const plat::FilterError& e) {
    // A position equal to size is accepted, as the end of the text: for 5 bytes, 5 passes and 6
    // aborts.
    if (e.position() > size) std::abort();
  }
  return 0;
}
