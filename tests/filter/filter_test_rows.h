/*
 * Gives the filter tests one fixed set of fields and an in-memory row to match against. A field is
 * known by its index in Fields(): FieldIndex finds it by name, and Row keeps its cells in the same
 * order. Tests write rows by field name, while the filter reads them by index.
 */
#pragma once
// Fields and rows shared by the filter tests.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/filter/filter_expr.h"

namespace filter_test {

inline plat::FieldDef Def(const char* name, plat::FieldKind kind) {
  plat::FieldDef d;
  d.name = name;
  d.kind = kind;
  return d;
}

// Built once at the first call and handed out by reference.
inline const std::vector<plat::FieldDef>& Fields() {
  using plat::FieldKind;
  static const std::vector<plat::FieldDef> fields = {
      Def("CDGERAL", FieldKind::String),      Def("CDLINHA", FieldKind::String),
      Def("BOLETO", FieldKind::String),       Def("SITUACAO", FieldKind::String),
      Def("IDHEADERLOTE", FieldKind::String), Def("VALOR", FieldKind::Float),
      Def("DESCONTO", FieldKind::Float),      Def("VENCIMENTO", FieldKind::DateTime),
      Def("PAGAMENTO", FieldKind::DateTime),  Def("NOME COMPLETO", FieldKind::String),
  };
  return fields;
}

// Compares names with case, unlike the filter, and throws so that a misspelt name in a test can't
// pass for a field.
inline int FieldIndex(const std::string& name) {
  for (std::size_t i = 0; i < Fields().size(); ++i)
    if (Fields()[i].name == name) return static_cast<int>(i);
  throw std::invalid_argument("no test field " + name);
}

// Reads of the wrong kind throw (std::get), so the evaluator is checked for them too.
class Row : public plat::filter::RowView {
 public:
  // One null cell per field, so a test names only the cells it needs.
  Row() : values_(Fields().size()) {}
  Row(std::initializer_list<std::pair<const char*, plat::Value>> cells) : Row() {
    for (const auto& [name, value] : cells) values_[FieldIndex(name)] = value;
  }
  void Set(int field, plat::Value v) { values_[field] = std::move(v); }

  bool IsNull(int field) const override {
    return std::holds_alternative<std::monostate>(values_.at(field));
  }
  std::string_view GetString(int field) const override {
    // A null cell throws as well, so callers must ask IsNull first. The view points into this
    // row's cell.
    return std::get<std::string>(values_.at(field));
  }
  double GetNumber(int field) const override { return std::get<double>(values_.at(field)); }

 private:
  std::vector<plat::Value> values_;
};

}  // namespace filter_test
