#include "server/db/pg_copy.h"

#include <algorithm>
#include <charconv>

#include <libpq-fe.h>
#include <soci/postgresql/soci-postgresql.h>

namespace srv::db {

namespace {

// SOCI's library does not export the backend's type information: its name tells the type,
// and the sanitizer's check of the dynamic type, which needs that information, stays out.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
PGconn* Connection(soci::session& session) {
  if (session.get_backend_name() != "postgresql") throw soci::soci_error("COPY: a sessão não é do PostgreSQL");
  auto* backend = static_cast<soci::postgresql_session_backend*>(session.get_backend());
  if (!backend || !backend->conn_) throw soci::soci_error("COPY: a sessão não é do PostgreSQL");
  return backend->conn_;
}

// Every result of what was sent, the first error kept: the connection must be drained
// before its next statement.
std::string DrainResults(PGconn* conn) {
  std::string error;
  while (PGresult* r = PQgetResult(conn)) {
    const auto status = PQresultStatus(r);
    if (error.empty() && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      error = PQresultErrorMessage(r);
    PQclear(r);
  }
  return error;
}

}  // namespace

void CopyRows::Separate() {
  if (!first_) data_ += '\t';
  first_ = false;
}

void CopyRows::Text(std::string_view v) {
  Separate();
  // The text format's escapes; any other byte stands for itself.
  std::size_t from = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    const char* esc = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : nullptr;
    if (!esc) continue;
    data_.append(v.data() + from, i - from);
    data_ += esc;
    from = i + 1;
  }
  data_.append(v.data() + from, v.size() - from);
}

void CopyRows::Number(double v) {
  Separate();
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  data_.append(buf, r.ptr);
}

void CopyRows::Null() {
  Separate();
  data_ += "\\N";
}

void CopyRows::EndRow() {
  data_ += '\n';
  first_ = true;
}

void CopyIn(soci::session& session, const std::string& target, const CopyRows& rows) {
  PGconn* conn = Connection(session);
  const std::string sql = "COPY " + target + " FROM STDIN";
  if (!PQsendQuery(conn, sql.c_str())) throw soci::soci_error(std::string("COPY: ") + PQerrorMessage(conn));
  PGresult* start = PQgetResult(conn);
  const bool copying = start && PQresultStatus(start) == PGRES_COPY_IN;
  std::string error = copying || !start ? "" : PQresultErrorMessage(start);
  PQclear(start);
  if (!copying) {
    const std::string rest = DrainResults(conn);
    throw soci::soci_error("COPY: " + (error.empty() ? rest : error));
  }
  // libpq takes an int's worth at a time.
  constexpr std::size_t kPiece = 1 << 20;
  const std::string& data = rows.data();
  bool sent = true;
  for (std::size_t at = 0; sent && at < data.size(); at += kPiece) {
    const int n = static_cast<int>(std::min(kPiece, data.size() - at));
    sent = PQputCopyData(conn, data.data() + at, n) == 1;
  }
  if (!sent) error = PQerrorMessage(conn);
  if (PQputCopyEnd(conn, sent ? nullptr : "envio interrompido") != 1 && error.empty()) error = PQerrorMessage(conn);
  const std::string result = DrainResults(conn);
  if (error.empty()) error = result;
  if (!error.empty()) throw soci::soci_error("COPY: " + error);
}

bool InTransaction(soci::session& session) {
  return PQtransactionStatus(Connection(session)) != PQTRANS_IDLE;
}

}  // namespace srv::db
