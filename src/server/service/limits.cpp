/*
 * Words the refusals for oversized lists and packets, and runs queries under a row limit.
 * SelectAtMost finds an overflow by itself and throws TooManyRows, while TooManyRowsIn only
 * returns text for its caller to throw.
 */
#include "server/service/limits.h"

namespace srv {

std::string Grouped(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in when the digits still to come form whole groups of three: 1234567 gets one
    // before the 2 and one before the 5, giving 1.234.567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

ServiceError TooManyRows(std::size_t limit, const std::string& what, const std::string& advice) {
  return ServiceError("LIMITE_REGISTROS", "Há mais de " + Grouped(static_cast<long long>(limit)) + " " + what +
                                              ", o limite de registros de uma consulta do servidor de aplicação. " +
                                              advice);
}

db::Rows SelectAtMost(soci::session& s, const std::string& sql, const db::Params& params, std::size_t limit,
                      const std::string& what, const std::string& advice) {
  // The extra row only proves there is more than the limit; the text must not already end in a
  // LIMIT.
  auto rows = db::Select(s, sql + " LIMIT " + std::to_string(limit + 1), params);
  if (rows.size() > limit) throw TooManyRows(limit, what, advice);
  return rows;
}

std::string TooManyRowsIn(std::size_t rows, std::size_t limit) {
  return "O pacote de dados tem " + Grouped(static_cast<long long>(rows)) + " registros, acima do limite de " +
         Grouped(static_cast<long long>(limit)) +
         " por chamada do servidor de aplicação. Divida o arquivo de retorno em arquivos menores e importe-os um a um.";
}

}  // namespace srv
