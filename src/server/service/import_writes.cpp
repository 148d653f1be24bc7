/*
 * Writes the accepted lines of an import to the payables, settlements, adjustments, links and
 * occurrences, gathering the rows of each table in a Bulk. The payables are updated first, because
 * the number of rows changed shows whether another import got there before; on a mismatch nothing
 * is inserted. The lines must come sorted by payable key, in file order within a key, since the
 * first and last row of a payable are found by comparing neighbours. Nothing is committed here:
 * the transaction belongs to the caller.
 */
#include "server/service/import_writes.h"

#include "platform/datetime.h"
#include "platform/text.h"
#include "server/db/bulk.h"

namespace srv {

namespace {

using db::Bulk;
using T = Bulk::Type;

// The payable takes the situation of its last row, guarded by the one the checks saw: a
// situation changed since, or a live settlement, means another import got there first.
// A "90" left without a settlement is open. Probed: a payable found by its key, never a hash
// of the whole ledger.
bool UpdateSituations(db::Database& db, const std::vector<ImportLine>& lines) {
  // COALESCE on both sides lets a NULL situation match an empty one; with a plain comparison such
  // a payable would never match and would pass for one changed by another import.
  Bulk upd(db,
           "UPDATE BOLETPAGAR SET IDSITUCNABP = J.S FROM {rows} WHERE BOLETPAGAR.CDFILIAL = J.F"
           " AND BOLETPAGAR.NRLANBOLPAG = J.D AND COALESCE(BOLETPAGAR.IDSITUCNABP, '') = COALESCE(J.O, '')"
           " AND NOT EXISTS (SELECT 1 FROM BAIXAPAG X WHERE X.CDFILIAL = BOLETPAGAR.CDFILIAL"
           " AND X.NRLANBOLPAG = BOLETPAGAR.NRLANBOLPAG AND X.IDESTORNADA = 'N')",
           {{"S", T::Text}, {"F", T::Text}, {"D", T::Text}, {"O", T::Text}}, Bulk::Rows::Probed);
  long long payables = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RowVerdict& v = lines[i].verdict;
    // Only the last row of a payable goes in. With keys A, A, B the second and third lines are
    // sent and payables ends at 2.
    if (i + 1 < lines.size() && lines[i + 1].verdict.key == v.key) continue;
    upd.Text(v.situacao).Text(v.key.filial).Text(v.key.doc).Text(v.payable->situacao).EndRow();
    ++payables;
  }
  // Each payable sent must have been updated: if 3 were sent and the guard let only 2 through, the
  // answer is false and the whole import is given up.
  return upd.Flush() == payables;
}

// Makes one settlement for each line that carries a settlement number, plus up to three
// adjustments that point back to it by branch and number. Unlike the situation update, it takes
// every settling row of a payable, not just the last.
void InsertSettlements(db::Database& db, const ImportBatch& b, const std::vector<ImportLine>& lines) {
  Bulk baixa(db,
             "INSERT INTO BAIXAPAG (CDFILIBAIPAG, NRBAIXAPAG, CDFILIAL, NRLANBOLPAG, CDEMPRESA, DTBAIXAPAG,"
             " DTPAGAMENTO, VRPAGO, VRACRESCIMO, VRDESCONTO, CDTPBAIXAPAG, CDREDUCONT, NRCNABPAG, CDOPERADOR,"
             " DSHISTORICO, IDANTECIPACAO) SELECT J.BF, J.BN, J.F, J.D, J.E, J.DTB, J.DTP, J.VP, J.VA, J.VD, J.TB, J.RC,"
             " J.NC, J.OP, J.H, J.ANT FROM {rows}",
             {{"BF", T::Text}, {"BN", T::Text}, {"F", T::Text}, {"D", T::Text}, {"E", T::Text}, {"DTB", T::Number},
              {"DTP", T::Number}, {"VP", T::Number}, {"VA", T::Number}, {"VD", T::Number}, {"TB", T::Text},
              {"RC", T::Text}, {"NC", T::Text}, {"OP", T::Text}, {"H", T::Text}, {"ANT", T::Text}});
  Bulk ajuste(db,
              "INSERT INTO AJUSTEBOLPAG (CDFILIAL, NRLANBOLPAG, CDTPAJUSTE, VRAJUSTE, IDORIGEM, CDFILIBAIPAG,"
              " NRBAIXAPAG) SELECT J.F, J.D, J.TA, J.V, 'C', J.BF, J.BN FROM {rows}",
              {{"F", T::Text}, {"D", T::Text}, {"TA", T::Text}, {"V", T::Number}, {"BF", T::Text}, {"BN", T::Text}});
  const std::string historico = plat::Left(b.msg.Msg("Msg_Baixa", {b.nrCnab}), 200);
  const std::string historicoAnt = plat::Left(b.msg.Msg("Msg_Baixa_AntAut", {b.nrCnab}), 200);

  for (const auto& line : lines) {
    // A row that settles nothing has no number; it still gets its occurrences, and counts for the
    // link, in InsertLinks.
    if (line.nrBaixa.empty()) continue;
    const RowVerdict& v = line.verdict;
    const PayableInfo& p = *v.payable;
    const std::size_t r = line.row;
    // This one flag switches the settlement type, the history text and IDANTECIPACAO together, so
    // the three always agree.
    const bool antecipado = v.situacao == "30";
    const double dtPag = b.retorno.Num(r, "DTPAGAMENTO");
    const Booking& k = v.booking;
    baixa.Text(v.key.filial).Text(line.nrBaixa).Text(v.key.filial).Text(v.key.doc).Text(b.empresa);
    // Without a payment date the settlement is dated by the launch date, its time cut off, while
    // DTPAGAMENTO stays null. The null must still be appended, because values fill the columns by
    // position.
    baixa.Number(dtPag > 0 ? plat::DateOnly(dtPag) : plat::DateOnly(b.dtLanc));
    if (dtPag > 0)
      baixa.Number(dtPag);
    else
      baixa.Null();
    // The settlement holds discount and anticipation as one sum, the adjustments keep them apart:
    // a discount of 5.00 and an anticipation of 2.00 give VRDESCONTO 7.00 and two adjustment rows.
    baixa.Number(k.pago).Number(k.acrescimo).Number(k.desconto + k.antecipacao);
    baixa.Text(antecipado ? b.params.tpBxAntAuto : p.tpBaixa).Text(p.reduCont).Text(b.nrCnab).Text(b.operador);
    baixa.Text(antecipado ? historicoAnt : historico).Text(antecipado ? "S" : "N");
    baixa.EndRow();

    const auto addAjuste = [&](const std::string& tipo, double valor) {
      // Amounts that come to no positive cents leave no adjustment row.
      if (Cents(valor) <= 0) return;
      ajuste.Text(v.key.filial).Text(v.key.doc).Text(tipo).Number(plat::RoundDec(valor, 2));
      ajuste.Text(v.key.filial).Text(line.nrBaixa).EndRow();
    };
    addAjuste(b.params.SurchargeType(), k.acrescimo);
    addAjuste(b.params.ajDesc, k.desconto);
    addAjuste(b.params.ajAntAuto, k.antecipacao);
  }
  // Settlements are flushed ahead of the adjustments that carry their numbers.
  baixa.Flush();
  ajuste.Flush();
}

// One link a payable, as its last row of the file left it; then every row's occurrences,
// numbered per payable in file order.
void InsertLinks(db::Database& db, const ImportBatch& b, const std::vector<ImportLine>& lines) {
  Bulk link(db,
            "INSERT INTO CNABBOLPAG (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, CDLINHA, IDSITUCNABP,"
            " NOSSONUMERO, DTPAGAMENTO, VRPAGO, VRACRESCIMO, VRDESCONTO, OCORRENCIA, CDFILIBAIPAG, NRBAIXAPAG)"
            " SELECT J.E, J.N, J.F, J.D, J.L, J.S, J.NN, J.DTP, J.VP, J.VA, J.VD, J.OC, J.BF, J.BN FROM {rows}",
            {{"E", T::Text}, {"N", T::Text}, {"F", T::Text}, {"D", T::Text}, {"L", T::Text}, {"S", T::Text},
             {"NN", T::Text}, {"DTP", T::Number}, {"VP", T::Number}, {"VA", T::Number}, {"VD", T::Number},
             {"OC", T::Text}, {"BF", T::Text}, {"BN", T::Text}});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ImportLine& line = lines[i];
    const RowVerdict& v = line.verdict;
    if (i + 1 < lines.size() && lines[i + 1].verdict.key == v.key) continue;
    const std::size_t r = line.row;
    link.Text(b.empresa).Text(b.nrCnab).Text(v.key.filial).Text(v.key.doc).Text(b.retorno.Str(r, "CDLINHA"));
    link.Text(v.situacao).Text(plat::AllTrim(b.retorno.Str(r, "NOSSONUMERO")));
    if (b.retorno.IsNull(r, "DTPAGAMENTO"))
      link.Null();
    else
      link.Number(b.retorno.Num(r, "DTPAGAMENTO"));
    // The link records the amounts as the return states them, whereas the settlement takes those
    // of the verdict's booking, so the two tables may differ for the same row.
    link.Number(b.retorno.Num(r, "VRPAGO")).Number(b.retorno.Num(r, "VRACRESCIMO"));
    link.Number(b.retorno.Num(r, "VRDESCONTO")).Text(b.retorno.Str(r, "OCORRENCIA"));
    // Branch and number of the settlement go together: both are empty when this last row settles
    // nothing.
    link.Text(line.nrBaixa.empty() ? "" : v.key.filial).Text(line.nrBaixa).EndRow();
  }
  link.Flush();

  Bulk erro(db,
            "INSERT INTO ERRCNABBOLP (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, NRSEQUENCIA, CDBANCO,"
            " CDERCNABBOLP, DSERRCNABP) SELECT J.E, J.N, J.F, J.D, J.Q, J.B, J.C, J.DS FROM {rows}",
            {{"E", T::Text}, {"N", T::Text}, {"F", T::Text}, {"D", T::Text}, {"Q", T::Number}, {"B", T::Text},
             {"C", T::Text}, {"DS", T::Text}});
  int seq = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RowVerdict& v = lines[i].verdict;
    // The count restarts only when the payable changes. If A has two rows with two codes and one
    // code, they get 1, 2 and 3, and the next payable starts at 1 again; restarting at each row
    // would repeat numbers within A.
    if (i == 0 || !(lines[i - 1].verdict.key == v.key)) seq = 0;
    const std::size_t r = lines[i].row;
    // The width in PSOCORR decides the cut: "ABCD" with "2" gives "AB" and "CD", hence two rows. A
    // row with no codes adds none.
    for (const auto& code : SplitOccurrences(b.retorno.Str(r, "OCORRENCIA"), b.retorno.Str(r, "PSOCORR"))) {
      erro.Text(b.empresa).Text(b.nrCnab).Text(v.key.filial).Text(v.key.doc).Number(++seq).Text(b.cdBanco);
      erro.Text(code).Text(b.book.Describe(code)).EndRow();
    }
  }
  erro.Flush();
}

}  // namespace

bool WriteImport(db::Database& db, const ImportBatch& batch, const std::vector<ImportLine>& lines) {
  if (!UpdateSituations(db, lines)) return false;
  InsertSettlements(db, batch, lines);
  InsertLinks(db, batch, lines);
  return true;
}

}  // namespace srv
