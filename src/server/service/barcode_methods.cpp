// GetChaveBolCaixa and GetBolBanrisul: the payable of a bar code, for the readers of
// segment J. Only payables of the operator's companies are found; an open payable comes
// before a settled one, a later due date before an earlier one.
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/packet_defs.h"
#include "server/service/packet_rows.h"
#include "server/service/retorno_cnab.h"

namespace srv {

namespace {

nlohmann::json FindByBarCode(db::Database& db, const std::string& operador, const std::string& codBarras,
                             const std::string& refEmpresa, double valor) {
  Packet out(defs::ChaveBoleto());
  std::string barra = plat::AllTrim(codBarras);
  if (barra.empty()) return out.ToJson();
  db::Params ps{db::P("o", operador), db::P("cb", barra)};
  std::string sql =
      "SELECT B.CDFILIAL, B.NRLANBOLPAG FROM BOLETPAGAR B"
      " JOIN OPEREMPR E ON E.CDEMPRESA = B.CDEMPRESA AND E.CDOPERADOR = :o"
      " WHERE B.NRCODBARRA = :cb";
  std::string ref = plat::AllTrim(refEmpresa);
  if (!ref.empty()) {
    sql += " AND SUBSTR(B.NRREFEMPR, 1, 6) = :ref";
    ps.push_back(db::P("ref", ref));
  }
  if (valor != 0) {
    sql += " AND B.VRFINALBPAG >= :vi AND B.VRFINALBPAG <= :vf";
    double v = plat::RoundDec(valor, 2);
    ps.push_back(db::P("vi", v - 0.001));
    ps.push_back(db::P("vf", v + 0.001));
  }
  sql +=
      " ORDER BY CASE WHEN EXISTS (SELECT 1 FROM BAIXAPAG X WHERE X.CDFILIAL = B.CDFILIAL"
      " AND X.NRLANBOLPAG = B.NRLANBOLPAG AND X.IDESTORNADA = 'N') THEN 1 ELSE 0 END,"
      " B.DTVENBOLPAG DESC, B.CDFILIAL, B.NRLANBOLPAG LIMIT 20";
  AppendRows(out, db::Select(db.session(), sql, ps));
  return out.ToJson();
}

}  // namespace

nlohmann::json RetornoCNAB::GetChaveBolCaixa(std::string& refEmpresa, std::string& codBarras, double vrDocumento) {
  return FindByBarCode(db_, operador_, codBarras, refEmpresa, vrDocumento);
}

nlohmann::json RetornoCNAB::GetBolBanrisul(std::string& codBarras) {
  return FindByBarCode(db_, operador_, codBarras, "", 0);
}

}  // namespace srv
