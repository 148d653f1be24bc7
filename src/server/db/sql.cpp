/*
 * Runs parameterised SQL through SOCI and turns the results into rows of variants. Select and Exec
 * share one path: the Binder stores copies of the parameters and registers them with the
 * statement, which is then allocated, prepared, bound and executed. Select also copies the fetched
 * rows into Rows, whose accessors find a column by name and convert its cell. The remaining
 * functions build parameters and SQL fragments for lists, either as numbered placeholders or as
 * one JSON array.
 */
#include "server/db/sql.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <soci/soci.h>

#include "server/db/binder.h"

namespace srv::db {

// Text made up only of bytes up to 0x20, such as " \t\r\n", becomes NULL like an absent one. Other
// text is kept as given, outer spaces included.
Param PText(std::string name, const std::optional<std::string>& v) {
  if (!v) return PNull(std::move(name));
  bool blank = true;
  for (unsigned char c : *v)
    if (c > 0x20) blank = false;
  if (blank) return PNull(std::move(name));
  return P(std::move(name), *v);
}

Param PNull(std::string name) { return {std::move(name), Value()}; }

bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

std::string AsString(const Value& v) {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&v)) {
    // 1500.0 gives "1500". The 1e15 bound keeps the cast within long long; larger numbers and
    // fractions take 15 significant digits, so 0.1 gives "0.1".
    if (std::floor(*d) == *d && std::fabs(*d) < 1e15) return std::to_string(static_cast<long long>(*d));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    return buf;
  }
  return {};
}

// Null, empty text and text that stod rejects give 0. Only the start of a text has to be numeric:
// "12abc" gives 12.
double AsDouble(const Value& v) {
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto i = std::get_if<long long>(&v)) return static_cast<double>(*i);
  if (auto s = std::get_if<std::string>(&v)) {
    try {
      return s->empty() ? 0.0 : std::stod(*s);
    } catch (const std::exception&) {
      return 0.0;
    }
  }
  return 0.0;
}

// The stored type decides the rounding: the double 2.7 gives 3, while the text "2.7" gives 2
// because from_chars stops at the point. It skips no leading space, so " 7" gives 0, as does a
// number too big for long long.
long long AsInt(const Value& v) {
  if (auto i = std::get_if<long long>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return std::llround(*d);
  if (auto s = std::get_if<std::string>(&v)) {
    long long out = 0;
    std::from_chars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

// The comparison is case-sensitive, so rows from Select need upper-case names. Of two columns with
// the same name, the first is found.
int Rows::Col(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return static_cast<int>(i);
  return -1;
}

// Throws std::out_of_range for an unknown column as well as for a row past the end. The reference
// points into rows and lasts only as long as they stay unchanged.
const Value& Rows::At(std::size_t row, std::string_view col) const {
  int c = Col(col);
  if (c < 0) throw std::out_of_range("coluna inexistente: " + std::string(col));
  return rows.at(row).at(static_cast<std::size_t>(c));
}

std::string Rows::Str(std::size_t row, std::string_view col) const { return AsString(At(row, col)); }
double Rows::Num(std::size_t row, std::string_view col) const { return AsDouble(At(row, col)); }
// The db:: is needed: inside the class, the plain name finds this member and not the free
// function.
bool Rows::IsNull(std::size_t row, std::string_view col) const { return db::IsNull(At(row, col)); }

// SOCI keeps the addresses of the value and its indicator, so both are first stored in the binder.
// The binder must outlive the statement's use of them, and earlier elements must stay in place as
// more are added.
void Binder::Bind(soci::statement& st, const Params& params) {
  for (const auto& p : params) {
    if (auto s = std::get_if<std::string>(&p.value)) {
      strings.push_back(*s);
      inds.push_back(soci::i_ok);
      st.exchange(soci::use(strings.back(), inds.back(), p.name));
    } else if (auto d = std::get_if<double>(&p.value)) {
      doubles.push_back(*d);
      inds.push_back(soci::i_ok);
      st.exchange(soci::use(doubles.back(), inds.back(), p.name));
    } else if (auto i = std::get_if<long long>(&p.value)) {
      ints.push_back(*i);
      inds.push_back(soci::i_ok);
      st.exchange(soci::use(ints.back(), inds.back(), p.name));
    } else {
      // A null still needs a typed variable to bind, so an empty string stands in and the
      // indicator marks it NULL.
      strings.emplace_back();
      inds.push_back(soci::i_null);
      st.exchange(soci::use(strings.back(), inds.back(), p.name));
    }
  }
}

namespace {

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

Value ReadCell(const soci::row& r, std::size_t i) {
  // Checked first because SOCI's get throws on a null cell. Column types without a case below,
  // dates among them, also come back as null.
  if (r.get_indicator(i) == soci::i_null) return {};
  switch (r.get_properties(i).get_data_type()) {
    case soci::dt_string:
      return r.get<std::string>(i);
    case soci::dt_double:
      return r.get<double>(i);
    case soci::dt_integer:
      return static_cast<long long>(r.get<int>(i));
    case soci::dt_long_long:
      return r.get<long long>(i);
    case soci::dt_unsigned_long_long:
      return static_cast<long long>(r.get<unsigned long long>(i));
    default:
      return {};
  }
}

}  // namespace

Rows Select(soci::session& s, const std::string& sql, const Params& params) {
  Rows out;
  // Declared before the statement, so it is destroyed after it and the bound addresses stay valid.
  Binder binder;
  soci::row r;
  soci::statement st(s);
  binder.Bind(st, params);
  st.exchange(soci::into(r));
  st.alloc();
  st.prepare(sql);
  st.define_and_bind();
  // Passing true also fetches the first row, which is why the loop stores a row before it calls
  // fetch.
  bool got = st.execute(true);
  bool first = true;
  while (got) {
    if (first) {
      // Names are taken along with the first row. A query without rows leaves columns empty, and
      // Col then answers -1 for any name.
      for (std::size_t i = 0; i < r.size(); ++i) out.columns.push_back(Upper(r.get_properties(i).get_name()));
      first = false;
    }
    std::vector<Value> cells;
    cells.reserve(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) cells.push_back(ReadCell(r, i));
    out.rows.push_back(std::move(cells));
    got = st.fetch();
  }
  return out;
}

// Same order of calls as Select, but with no output registered.
long long Exec(soci::session& s, const std::string& sql, const Params& params) {
  Binder binder;
  soci::statement st(s);
  binder.Bind(st, params);
  st.alloc();
  st.prepare(sql);
  st.define_and_bind();
  st.execute(true);
  return st.get_affected_rows();
}

// Goes after IN, with the text from JsonArray bound to the name. For "ids", SQLite gets (SELECT
// value FROM json_each(:ids)).
std::string JsonListSubquery(bool postgres, const std::string& name) {
  if (postgres) return "(SELECT json_array_elements_text(CAST(:" + name + " AS JSON)))";
  return "(SELECT value FROM json_each(:" + name + "))";
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Unsigned, so that UTF-8 bytes above 0x7F pass through unchanged instead of comparing as
  // negative and being escaped as control characters.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

std::string JsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (const auto& v : values) {
    // Anything beyond the opening bracket means a value was written; even an empty text adds its
    // two quotes. No values give "[]".
    if (out.size() > 1) out += ',';
    AppendJsonString(out, v);
  }
  return out + "]";
}

// With prefix "p" and two values, returns ":p0, :p1" and appends p0 and p1 to params. An empty
// list returns "" and appends nothing. Lists in the same statement need different prefixes to keep
// their names apart.
std::string InList(const std::string& prefix, const std::vector<std::string>& values, Params& params) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string name = prefix + std::to_string(i);
    if (i) out += ", ";
    out += ":" + name;
    params.push_back(P(name, values[i]));
  }
  return out;
}

}  // namespace srv::db
