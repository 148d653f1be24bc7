#include "server/service/limits.h"

namespace srv {

std::string Grouped(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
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

std::string TooManyRowsIn(std::size_t rows, std::size_t limit) {
  return "O pacote de dados tem " + Grouped(static_cast<long long>(rows)) + " registros, acima do limite de " +
         Grouped(static_cast<long long>(limit)) +
         " por chamada do servidor de aplicação. Divida o arquivo de retorno em arquivos menores e importe-os um a um.";
}

}  // namespace srv
