/*
 * Decides whether an operator may work with a company, by one query that needs both the link in
 * OPEREMPR and an operator with IDATIVO 'S'; ImportaCNAB calls the throwing form before it parses
 * the return.
 */
#include "server/service/access.h"

#include "server/db/sql.h"
#include "server/service/errors.h"

namespace srv {

bool AcessoOperEmpresa(db::Database& db, const std::string& operador, const std::string& empresa) {
  auto r = db::Select(db.session(),
                      "SELECT 1 AS OK FROM OPEREMPR E JOIN OPERADOR O ON O.CDOPERADOR = E.CDOPERADOR"
                      " WHERE E.CDOPERADOR = :o AND E.CDEMPRESA = :e AND O.IDATIVO = 'S'",
                      {db::P("o", operador), db::P("e", empresa)});
  return !r.empty();
}

void RequireCompany(db::Database& db, const std::string& operador, const std::string& empresa) {
  if (!AcessoOperEmpresa(db, operador, empresa)) throw AccessDenied();
}

}  // namespace srv
