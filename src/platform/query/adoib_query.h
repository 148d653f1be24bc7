#pragma once
// TADOIBQuery: a read-only query with one text per database kind (SQL, SQL_ORACLE,
// SQL_MSSQL, SQL_IB) over a SOCI session, named ":P_" parameters always bound.
// SQLite and PostgreSQL run the generic text. The generic texts select "all" with a
// PARAM(:P_X) table and NVL: PostgreSQL has both as functions (created by the server's
// migrations); for SQLite the table becomes (SELECT :P_X AS PARAM) and NVL COALESCE.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace soci {
class session;
}

namespace plat {

class EQueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DbKind { SQLite, PostgreSQL, Oracle, MSSQL, InterBase };

// The four texts of one query, line by line as written.
struct QueryTexts {
  std::vector<std::string> sql, oracle, mssql, ib;
};

class TADOIBQuery {
 public:
  using Cell = std::variant<std::monostate, std::string, double>;

  class TParam {
   public:
    void SetAsString(const std::string& v) { value_ = v; }
    void SetAsFloat(double v) { value_ = v; }
    void Clear() { value_ = std::monostate{}; }  // NULL: "all" in the look-up texts
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Cell& Value() const { return value_; }

   private:
    Cell value_;
  };

  class TField {
   public:
    explicit TField(const Cell* c) : cell_(c) {}
    bool IsNull() const;
    std::string AsString() const;  // "" when null
    double AsFloat() const;        // 0 when null or not a number

   private:
    const Cell* cell_;
  };

  TADOIBQuery() = default;
  TADOIBQuery(soci::session& session, QueryTexts texts);

  void SetConnection(soci::session* session) { session_ = session; }
  void SetTexts(QueryTexts texts);
  QueryTexts& Texts() { return texts_; }

  // The kind of the connection's database, from its SOCI backend.
  DbKind Kind() const;
  // The statement that Open runs on this connection, after the SQLite rewrite.
  std::string StatementText() const;

  // A parameter of the current text; throws EQueryError for a name the text does not use.
  TParam& ParamByName(const std::string& name);

  void Open();
  void Close();
  bool Active() const { return active_; }
  bool IsEmpty() const { return rows_.empty(); }
  bool Eof() const { return cursor_ >= rows_.size(); }
  void First() { cursor_ = 0; }
  void Next() {
    if (cursor_ < rows_.size()) ++cursor_;
  }
  std::size_t RecordCount() const { return rows_.size(); }
  // A field of the current row; throws EQueryError for an unknown field or no row.
  TField FieldByName(const std::string& name) const;

  // Rewrites a generic text for SQLite (exposed for tests).
  static std::string ForSQLite(const std::string& text);

 private:
  void Run(const std::string& text, const std::vector<std::string>& spelled);
  const std::vector<std::string>& Chosen() const;
  std::vector<std::string> ParamNames() const;
  soci::session* session_ = nullptr;
  QueryTexts texts_;
  std::map<std::string, TParam> params_;
  std::vector<std::string> columns_;
  std::vector<std::vector<Cell>> rows_;
  std::size_t cursor_ = 0;
  bool active_ = false;
};

}  // namespace plat
