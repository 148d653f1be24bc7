/*
 * Runs one of the four texts of a query, chosen by the connection's backend, and keeps the whole
 * result in memory. Open drops the previous result, joins and if need be rewrites the text,
 * collects the parameter names and lets Run bind, execute and fetch. Navigation then only moves a
 * cursor over the stored rows. Parameters are set by name before Open; they survive Close, but
 * SetTexts discards them.
 */
#include "platform/query/adoib_query.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <regex>

#include <soci/soci.h>

namespace plat {

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool TADOIBQuery::TField::IsNull() const { return std::holds_alternative<std::monostate>(*cell_); }

std::string TADOIBQuery::TField::AsString() const {
  if (auto s = std::get_if<std::string>(cell_)) return *s;
  if (auto d = std::get_if<double>(cell_)) {
    char buf[64];
    // Fifteen significant digits without trailing zeros: 12.0 gives "12" and 0.1 gives "0.1".
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    return buf;
  }
  return {};
}

double TADOIBQuery::TField::AsFloat() const {
  if (auto d = std::get_if<double>(cell_)) return *d;
  if (auto s = std::get_if<std::string>(cell_)) {
    try {
      // stod accepts a numeric prefix, so "12abc" gives 12; text without one, or beyond the range
      // of a double, throws and ends as 0.
      return std::stod(*s);
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

TADOIBQuery::TADOIBQuery(soci::session& session, QueryTexts texts) : session_(&session) { SetTexts(std::move(texts)); }

void TADOIBQuery::SetTexts(QueryTexts texts) {
  // Rows and parameter values belong to the old text, so both go with it.
  Close();
  texts_ = std::move(texts);
  params_.clear();
}

DbKind TADOIBQuery::Kind() const {
  if (!session_) throw EQueryError("consulta sem conexão");
  const std::string backend = session_->get_backend_name();
  if (backend == "postgresql") return DbKind::PostgreSQL;
  if (backend == "oracle") return DbKind::Oracle;
  if (backend == "odbc") return DbKind::MSSQL;
  if (backend == "firebird") return DbKind::InterBase;
  // Any backend name not listed above is treated as SQLite and so gets the rewritten text.
  return DbKind::SQLite;
}

const std::vector<std::string>& TADOIBQuery::Chosen() const {
  // A dialect without a text of its own runs the generic one.
  switch (Kind()) {
    case DbKind::Oracle:
      return texts_.oracle.empty() ? texts_.sql : texts_.oracle;
    case DbKind::MSSQL:
      return texts_.mssql.empty() ? texts_.sql : texts_.mssql;
    case DbKind::InterBase:
      return texts_.ib.empty() ? texts_.sql : texts_.ib;
    default:
      return texts_.sql;
  }
}

// "PARAM(:P_CDBANCO)P1" becomes "(SELECT :P_CDBANCO AS PARAM) P1", so P1.PARAM in the rest of the
// text still resolves. The NVL pattern wants the parenthesis right after the name or spaces, which
// leaves NVLSTR( alone.
std::string TADOIBQuery::ForSQLite(const std::string& text) {
  static const std::regex param(R"(\bPARAM\s*\(\s*:(\w+)\s*\)\s*(\w+))", std::regex::icase);
  static const std::regex nvl(R"(\bNVL\s*\()", std::regex::icase);
  std::string out = std::regex_replace(text, param, "(SELECT :$1 AS PARAM) $2");
  return std::regex_replace(out, nvl, "COALESCE(");
}

std::string TADOIBQuery::StatementText() const {
  std::string text = Join(Chosen());
  return Kind() == DbKind::SQLite ? ForSQLite(text) : text;
}

// Upper-cased and without duplicates, so ":p_x" and ":P_X" count as one parameter.
std::vector<std::string> TADOIBQuery::ParamNames() const {
  static const std::regex name(R"(:(\w+))");
  std::vector<std::string> out;
  const std::string text = Join(Chosen());
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
    std::string n = Upper((*it)[1]);
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  }
  return out;
}

TADOIBQuery::TParam& TADOIBQuery::ParamByName(const std::string& name) {
  const std::string key = Upper(name);
  auto names = ParamNames();
  if (std::find(names.begin(), names.end(), key) == names.end())
    throw EQueryError("parâmetro " + name + " não existe na consulta");
  // The first use creates the parameter as null. A map keeps its elements in place, so the
  // reference stays valid while others are added, until SetTexts clears them.
  return params_[key];
}

void TADOIBQuery::Close() {
  rows_.clear();
  columns_.clear();
  cursor_ = 0;
  active_ = false;
}

void TADOIBQuery::Run(const std::string& text, const std::vector<std::string>& spelled) {
  // SOCI holds references to the bound values until the statement runs. A deque leaves existing
  // elements in place on push_back, where a vector could move them and leave those references
  // dangling.
  std::deque<std::string> strings;
  std::deque<double> doubles;
  std::deque<soci::indicator> inds;
  soci::row r;
  soci::statement st(*session_);
  for (const auto& n : spelled) {
    auto it = params_.find(Upper(n));
    // A parameter that was never set binds as null, so each placeholder has a value. The reference
    // extends the life of the temporary through this pass.
    const Cell& v = it == params_.end() ? Cell() : it->second.Value();
    if (auto d = std::get_if<double>(&v)) {
      doubles.push_back(*d);
      inds.push_back(soci::i_ok);
      st.exchange(soci::use(doubles.back(), inds.back(), n));
    } else {
      auto s = std::get_if<std::string>(&v);
      // A null still needs a string object to bind to; the indicator is what makes it null.
      strings.push_back(s ? *s : std::string());
      inds.push_back(s ? soci::i_ok : soci::i_null);
      st.exchange(soci::use(strings.back(), inds.back(), n));
    }
  }
  st.exchange(soci::into(r));
  st.alloc();
  st.prepare(text);
  st.define_and_bind();
  // Passing true also fetches the first row, so the loop stores a row before it asks for the next.
  bool got = st.execute(true);
  while (got) {
    // Names come from the first row, so a result without rows leaves columns_ empty.
    if (columns_.empty())
      for (std::size_t i = 0; i < r.size(); ++i) columns_.push_back(Upper(r.get_properties(i).get_name()));
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (r.get_indicator(i) == soci::i_null) {
        cells.emplace_back();
        continue;
      }
      switch (r.get_properties(i).get_data_type()) {
        case soci::dt_string:
          cells.emplace_back(r.get<std::string>(i));
          break;
        case soci::dt_double:
          cells.emplace_back(r.get<double>(i));
          break;
        case soci::dt_integer:
          cells.emplace_back(static_cast<double>(r.get<int>(i)));
          break;
        case soci::dt_long_long:
          // Integers are kept as doubles, exact up to 2^53 in magnitude.
          cells.emplace_back(static_cast<double>(r.get<long long>(i)));
          break;
        default:
          cells.emplace_back();
      }
    }
    rows_.push_back(std::move(cells));
    got = st.fetch();
  }
  active_ = true;
}

void TADOIBQuery::Open() {
  Close();
  const std::string text = StatementText();
  // Names in the text keep their spelling; values are looked up without case.
  static const std::regex nameRe(R"(:(\w+))");
  std::vector<std::string> spelled;
  // Scans the rewritten text, since that is the one SOCI binds against; each spelling is bound
  // once however often it appears.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), nameRe); it != std::sregex_iterator(); ++it)
    if (std::find(spelled.begin(), spelled.end(), (*it)[1].str()) == spelled.end()) spelled.push_back((*it)[1]);

  try {
    Run(text, spelled);
  } catch (const soci::soci_error& e) {
    // The driver's text holds the statement; the operator needs the reason, in Portuguese.
    static const std::regex backendPrefix(R"(^\w+::\w+: )");
    const std::string reason = std::regex_replace(e.get_error_message(), backendPrefix, "");
    throw EQueryError("o banco de dados não atendeu à consulta (" + reason +
                      "); verifique a conexão com o banco e se as suas tabelas existem");
  }
}

// The field points into rows_, so it must not be used after Close, Open or SetTexts. The Eof test
// also covers an empty or closed query, and keeps the cursor in range for the lookup below.
TADOIBQuery::TField TADOIBQuery::FieldByName(const std::string& name) const {
  if (Eof()) throw EQueryError("consulta sem registro corrente");
  const std::string key = Upper(name);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == key) return TField(&rows_[cursor_][i]);
  throw EQueryError("campo " + name + " não existe na consulta");
}

}  // namespace plat
