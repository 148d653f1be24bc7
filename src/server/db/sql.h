#pragma once
// Parameterised statements over a SOCI session. Every value travels as a bound parameter;
// SQL text is only ever built from fixed fragments and generated placeholder names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace soci {
class session;
}

namespace srv::db {

using Value = std::variant<std::monostate, std::string, double, long long>;

struct Param {
  std::string name;  // without the colon
  Value value;
};
using Params = std::vector<Param>;

inline Param P(std::string name, std::string v) { return {std::move(name), Value(std::move(v))}; }
inline Param P(std::string name, const char* v) { return {std::move(name), Value(std::string(v))}; }
inline Param P(std::string name, double v) { return {std::move(name), Value(v)}; }
inline Param P(std::string name, long long v) { return {std::move(name), Value(v)}; }
inline Param P(std::string name, int v) { return {std::move(name), Value(static_cast<long long>(v))}; }
// A blank or absent text is stored as NULL.
Param PText(std::string name, const std::optional<std::string>& v);
Param PNull(std::string name);

// The rows of a query; column names upper-cased (PostgreSQL folds them to lower case).
struct Rows {
  std::vector<std::string> columns;
  std::vector<std::vector<Value>> rows;

  int Col(std::string_view name) const;  // -1 when absent
  bool empty() const { return rows.empty(); }
  std::size_t size() const { return rows.size(); }
  std::string Str(std::size_t row, std::string_view col) const;
  double Num(std::size_t row, std::string_view col) const;
  bool IsNull(std::size_t row, std::string_view col) const;
  const Value& At(std::size_t row, std::string_view col) const;
};

bool IsNull(const Value& v);
// Text of a value: "" for null, numbers without a trailing ".0" when whole.
std::string AsString(const Value& v);
double AsDouble(const Value& v);
long long AsInt(const Value& v);

Rows Select(soci::session& s, const std::string& sql, const Params& params = {});
// Affected rows.
long long Exec(soci::session& s, const std::string& sql, const Params& params = {});

// A subquery of the texts of a JSON array bound as the one parameter `name`: a long list
// costs one parameter instead of thousands.
std::string JsonListSubquery(bool postgres, const std::string& name);
std::string JsonArray(const std::vector<std::string>& values);
// A JSON string literal of the text (UTF-8), appended.
void AppendJsonString(std::string& out, std::string_view text);

// Placeholders ":p0, :p1, ..." for a list and their parameters, for IN (...) clauses.
std::string InList(const std::string& prefix, const std::vector<std::string>& values, Params& params);

}  // namespace srv::db
