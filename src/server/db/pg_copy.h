#pragma once
// PostgreSQL's COPY ... FROM STDIN on the connection of a session, which SOCI does not
// offer: the cheapest way to hand the server many rows.
#include <string>
#include <string_view>

#include <soci/soci.h>

namespace srv::db {

// Rows in COPY's text format: a tab between values, a line a row, \N for NULL.
class CopyRows {
 public:
  void Text(std::string_view v);
  void Number(double v);
  void Null();
  void EndRow();
  void Clear() { data_.clear(), first_ = true; }
  const std::string& data() const { return data_; }

 private:
  void Separate();
  std::string data_;
  bool first_ = true;
};

// Sends `rows` to "COPY <target> FROM STDIN". Throws soci::soci_error with the server's
// message; the transaction it ran in is then failed, as after any statement's error.
void CopyIn(soci::session& session, const std::string& target, const CopyRows& rows);

// Whether the session is inside a transaction block (PostgreSQL sessions only).
bool InTransaction(soci::session& session);

}  // namespace srv::db
