// Payables sent to the bank that no return answered: the ones an operator must chase.
#include <cmath>

#include "platform/datetime.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/errors.h"
#include "server/service/limits.h"
#include "server/service/packet_defs.h"
#include "server/service/packet_rows.h"
#include "server/service/retorno_cnab.h"

namespace srv {

namespace {

// Ten years of 365 days. The refusal text in GetBoletoSemRetorno spells out the same figure, so
// the two must change together.
constexpr double kMaxDias = 3650;
constexpr double kLastDay = 2958465;  // 31/12/9999

// An empty string passes, and GetBoletoSemRetorno relies on it: a blank bank gets through the
// check and then means every bank.
bool AllDigits(const std::string& s) {
  for (unsigned char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

nlohmann::json RetornoCNAB::GetBoletoSemRetorno(const std::string& empresaArg, double dias, const std::string& bancoArg,
                                                double dataRef) {
  return Wrapped("GetBoletoSemRetorno", [&] {
    std::string empresa = plat::Ajusta(empresaArg, 2);
    RequireCompany(db_, operador_, empresa);
    // The range test is written as a negation so that NaN is refused too: every comparison with
    // NaN is false, and "dias < 0 || dias > kMaxDias" would let it through.
    if (!(dias >= 0 && dias <= kMaxDias) || dias != std::floor(dias))
      throw BadArgument("O número de dias deve ser inteiro, de 0 a 3650.");
    if (!(dataRef >= 0 && dataRef <= kLastDay)) throw BadArgument("Data de referência inválida.");
    const std::string banco = plat::AllTrim(bancoArg);
    if (banco.size() > 3 || !AllDigits(banco)) throw BadArgument("Banco inválido: informe o código de até 3 dígitos.");
    // The time of day is dropped so that the limit falls at midnight. With dataRef 45300.6 and
    // dias 5, hoje is 45300 and the limit 45295: a remittance of 45294.9 is listed, one of 45295.0
    // is not.
    const double hoje = std::floor(dataRef == 0 ? plat::Date() : dataRef);

    // Sent before the last N days and not answered by any return imported since it was
    // sent; a payable settled some other way needs no chasing.
    db::Params ps{db::P("e", empresa), db::P("lim", hoje - dias)};
    // The left joins keep a payable whose bank or supplier has no record. A return counts as an
    // answer only when dated at or after this remittance, so one that answered an earlier sending
    // does not hide the payable. A reversed settlement does not hide it either, because the last
    // condition looks for live ones ('N').
    std::string sql =
        "SELECT R.CDBANCO, B.NMBANCO, P.NRREMESSA, R.DTREMESSA, P.CDFILIAL, P.NRLANBOLPAG, P.DTVENBOLPAG,"
        " P.CDFORNECED, F.NMFANTFORN, P.VRFINALBPAG FROM BOLETPAGAR P"
        " JOIN REMESSA R ON R.CDEMPRESA = P.CDEMPRESA AND R.NRREMESSA = P.NRREMESSA"
        " LEFT JOIN BANCO B ON B.CDBANCO = R.CDBANCO LEFT JOIN FORNECEDOR F ON F.CDFORNECED = P.CDFORNECED"
        " WHERE P.CDEMPRESA = :e AND R.DTREMESSA < :lim"
        " AND NOT EXISTS (SELECT 1 FROM CNABBOLPAG L JOIN CNABPAG C ON C.CDEMPRESA = L.CDEMPRESA"
        " AND C.NRCNABPAG = L.NRCNABPAG WHERE L.CDFILIAL = P.CDFILIAL AND L.NRLANBOLPAG = P.NRLANBOLPAG"
        " AND C.DTCNABPAG >= R.DTREMESSA)"
        " AND NOT EXISTS (SELECT 1 FROM BAIXAPAG X WHERE X.CDFILIAL = P.CDFILIAL AND X.NRLANBOLPAG = P.NRLANBOLPAG"
        " AND X.IDESTORNADA = 'N')";
    if (!banco.empty()) {
      sql += " AND R.CDBANCO = :b";
      ps.push_back(db::P("b", plat::Ajusta(banco, 3)));
    }
    sql += " ORDER BY R.CDBANCO, R.DTREMESSA, P.DTVENBOLPAG, P.CDFILIAL, P.NRLANBOLPAG";
    // Above maxRowsOut the query is refused and the operator gets this advice: a list cut short
    // would look complete.
    auto rows = SelectAtMost(db_.session(), sql, ps, limits_.maxRowsOut, "boletos sem retorno",
                             "Informe o banco ou mais dias e consulte de novo.");
    Packet out(defs::SemRetorno());
    AppendRows(out, std::move(rows));
    const auto rem = static_cast<std::size_t>(out.Col("DTREMESSA")), nd = static_cast<std::size_t>(out.Col("NRDIAS"));
    for (std::size_t r = 0; r < out.RowCount(); ++r) {
      // NRDIAS is not in the query and is filled here from whole days: hoje 45300 less a
      // remittance of 45290.75 gives 10. As the limit is strict, the result is at least dias + 1.
      if (out.IsNumberAt(r, rem)) out.SetNumAt(r, nd, hoje - std::floor(out.NumAt(r, rem)));
    }
    return plat::WrapOk(out.TakeJson());
  });
}

}  // namespace srv
