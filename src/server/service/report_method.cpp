// GetRelatorioCNAB: what the report of an imported return needs in one call, every payable
// of the return with what the bank said of it and all their occurrences, instead of one
// GetErroCNABPag per payable.
#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/limits.h"
#include "server/service/packet_rows.h"
#include "server/service/retorno_cnab.h"

namespace srv {

namespace {

// The columns of "boletos", in the order of the first select list in GetRelatorioCNAB. The CASE
// there needs its alias to bear the name IDSITUCNABP declared here.
std::vector<PacketField> ReportPayables() {
  return {FieldOf("CDLINHA", "string", 10),     FieldOf("CDFILIAL", "string", 4),     FieldOf("NRLANBOLPAG", "string", 10),
          FieldOf("NOSSONUMERO", "string", 20), FieldOf("DTVENBOLPAG", "datetime"),   FieldOf("NMRAZSOCFORN", "string", 40),
          FieldOf("VRFINALBPAG", "float"),      FieldOf("VRPAGO", "float"),           FieldOf("IDSITUCNABP", "string", 2)};
}

// Branch and document are repeated on each occurrence because they are the only link back to its
// payable in the other list.
std::vector<PacketField> ReportOccurrences() {
  return {FieldOf("CDFILIAL", "string", 4), FieldOf("NRLANBOLPAG", "string", 10), FieldOf("CDERCNABBOLP", "string", 10),
          FieldOf("DSERRCNABP", "string", 200)};
}

}  // namespace

// Reads the return in two queries, payables and occurrences, instead of one join, which would
// repeat a payable for each of its occurrences. The access check comes before both. For a reversed
// settlement only the situation changes to '01'; VRPAGO still shows the amount recorded on the
// link.
nlohmann::json RetornoCNAB::GetRelatorioCNAB(const std::string& empresaArg, const std::string& nrRetorno) {
  return Wrapped("GetRelatorioCNAB", [&] {
    const std::string empresa = plat::Ajusta(empresaArg, 2), numero = plat::Ajusta(nrRetorno, 10);
    RequireCompany(db_, operador_, empresa);
    // Shared by both queries. The filter is already a single return, so the operator has nothing
    // to narrow and only a higher limit helps.
    const std::string advice = "Peça ao administrador que aumente o limite do servidor (--max-rows).";
    // A settlement the bank reversed counts as the browser shows it: rejected.
    auto payables = SelectAtMost(
        db_.session(),
        "SELECT L.CDLINHA, L.CDFILIAL, L.NRLANBOLPAG, L.NOSSONUMERO, P.DTVENBOLPAG, F.NMRAZSOCFORN, P.VRFINALBPAG,"
        " L.VRPAGO, CASE WHEN X.IDESTORNADA = 'S' THEN '01' ELSE L.IDSITUCNABP END AS IDSITUCNABP"
        " FROM CNABBOLPAG L JOIN BOLETPAGAR P ON P.CDFILIAL = L.CDFILIAL AND P.NRLANBOLPAG = L.NRLANBOLPAG"
        " LEFT JOIN BAIXAPAG X ON X.CDFILIBAIPAG = L.CDFILIBAIPAG AND X.NRBAIXAPAG = L.NRBAIXAPAG"
        " LEFT JOIN FORNECEDOR F ON F.CDFORNECED = P.CDFORNECED"
        " WHERE L.CDEMPRESA = :e AND L.NRCNABPAG = :n ORDER BY L.CDLINHA, L.CDFILIAL, L.NRLANBOLPAG",
        {db::P("e", empresa), db::P("n", numero)}, limits_.maxRowsOut, "boletos neste retorno", advice);
    // The limit applies to each list on its own: a return may have up to maxRowsOut payables and
    // as many occurrences again. These come by branch, document and sequence while the payables
    // follow the file's lines, so the two lists must be matched by key, not by position.
    auto occurrences = SelectAtMost(db_.session(),
                                    "SELECT E.CDFILIAL, E.NRLANBOLPAG, E.CDERCNABBOLP, E.DSERRCNABP FROM ERRCNABBOLP E"
                                    " WHERE E.CDEMPRESA = :e AND E.NRCNABPAG = :n"
                                    " ORDER BY E.CDFILIAL, E.NRLANBOLPAG, E.NRSEQUENCIA",
                                    {db::P("e", empresa), db::P("n", numero)}, limits_.maxRowsOut,
                                    "ocorrências neste retorno", advice);
    Packet boletos(ReportPayables()), ocorrencias(ReportOccurrences());
    AppendRows(boletos, std::move(payables));
    AppendRows(ocorrencias, std::move(occurrences));
    // Both packets go in one answer. If either query is refused, the whole call answers with the
    // error, so a report never comes with its payables but without their occurrences.
    return plat::WrapOk({{"boletos", boletos.TakeJson()}, {"ocorrencias", ocorrencias.TakeJson()}});
  });
}

}  // namespace srv
