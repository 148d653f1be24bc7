// ImportaCNAB: records the return, links the accepted payables and settles the paid ones,
// all in one transaction.
#include <algorithm>
#include <map>

#include <soci/soci.h>
#include <spdlog/spdlog.h>

#include "platform/datetime.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/reusable.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/errors.h"
#include "server/service/msg_table.h"
#include "server/service/retorno_cnab.h"
#include "server/service/return_context.h"
#include "server/service/row_check.h"
#include "server/service/sequence.h"

namespace srv {

namespace {

using db::Reusable;
using K = Reusable::Kind;

struct Accepted {
  std::size_t row;
  RowVerdict verdict;
};

// A write that lost against another import: a key taken, a lock or a deadlock.
bool IsConflict(const std::string& text) {
  for (const char* s : {"UNIQUE", "unique", "duplicate key", "deadlock", "locked", "could not serialize", "busy"})
    if (text.find(s) != std::string::npos) return true;
  return false;
}

std::string Number(long long n, int width) { return plat::Ajusta(std::to_string(n), width); }

}  // namespace

nlohmann::json RetornoCNAB::ImportaCNAB(const nlohmann::json& retornoJson, const nlohmann::json& /*ocorrencia*/,
                                        const nlohmann::json& dadosJson, const nlohmann::json& msgJson) {
  return Wrapped("ImportaCNAB", [&]() -> nlohmann::json {
    Packet dados = Packet::Parse(dadosJson, 10);
    if (dados.RowCount() != 1) throw BadArgument("O registro da importação deve ter uma linha.");
    const std::string empresa = plat::Ajusta(dados.Str(0, "CDEMPRESA"), 2);
    RequireCompany(db_, operador_, empresa);
    const std::string operDados = plat::AllTrim(dados.Str(0, "CDOPERADOR"));
    if (!operDados.empty() && operDados != operador_)
      throw ServiceError("OPERADOR_DIF", "O operador da importação não é o operador conectado.");
    const std::string cdBanco = plat::Ajusta(dados.Str(0, "CDBANCO"), 3);
    const std::string arquivo = plat::Left(dados.Str(0, "DSARQCNABPAG"), 250);
    const std::string filialLanc = plat::AllTrim(dados.Str(0, "CDFILIAL"));
    const double dtLanc = dados.Num(0, "DTLANCAMENTO") > 0 ? dados.Num(0, "DTLANCAMENTO") : plat::Now();

    Packet retorno = CanonicalRetorno(Packet::Parse(retornoJson, limits_.maxRowsIn));
    MsgTable msg = MsgTable::FromPacket(Packet::Parse(msgJson, 10000));
    const auto conflict = [&] { return ServiceError("ALT_BLOQ", msg.Msg("ALT_BLOQ")); };

    db::WriteTransaction tx(db_);
    ReturnContext ctx = LoadReturnContext(db_, empresa, cdBanco, retorno);
    RowChecker checker(empresa, ctx.cdBanco, ctx.params, ctx.payables, *ctx.book);
    std::vector<Accepted> accepted;
    for (std::size_t r = 0; r < retorno.RowCount(); ++r) {
      if (!IsPayableRow(retorno, r)) continue;
      RowVerdict v = checker.Check(retorno, r);
      if (retorno.Str(r, "SITUACAO") != "S") continue;
      // Accepted when validated but not now: someone else changed the payable meanwhile.
      if (!v.accepted()) throw conflict();
      accepted.push_back({r, std::move(v)});
    }
    if (accepted.empty()) return plat::WrapOk({{"NRCNABPAG", nullptr}, {"baixados", 0}, {"vinculados", 0}});

    // One order of locks for every import, so two of them never wait on each other.
    std::stable_sort(accepted.begin(), accepted.end(),
                     [](const Accepted& a, const Accepted& b) { return a.verdict.key < b.verdict.key; });

    long long settled = 0;
    std::string nrCnab;
    try {
      nrCnab = Number(NextNumbers(db_, "CNABPAG", empresa), 10);
      std::map<std::string, long long> nextBaixa;  // branch -> next settlement number
      {
        std::map<std::string, long long> perBranch;
        for (const auto& a : accepted)
          if (a.verdict.settles) ++perBranch[a.verdict.key.filial];
        for (const auto& [filial, n] : perBranch) nextBaixa[filial] = NextNumbers(db_, "BAIXAPAG", filial, n);
      }

      auto& s = db_.session();
      db::Exec(s,
               "INSERT INTO CNABPAG (CDEMPRESA, NRCNABPAG, IDTIPCNABPAG, DTCNABPAG, CDOPERADOR, DSARQCNABPAG,"
               " CDREDUCONT, CDBANCO, CDFILIAL, DTLANCAMENTO) VALUES (:e, :n, '1', :dt, :o, :a, :rc, :b, :f, :dl)",
               {db::P("e", empresa), db::P("n", nrCnab), db::P("dt", dtLanc), db::P("o", operador_),
                db::PText("a", arquivo), db::PText("rc", accepted.front().verdict.payable->reduCont),
                db::P("b", cdBanco), db::PText("f", filialLanc), db::P("dl", dtLanc)});

      // The payable as the checks saw it: a situation changed since, or a live settlement,
      // means another import got there first. A "90" left without a settlement is open.
      Reusable upd(s,
                   "UPDATE BOLETPAGAR SET IDSITUCNABP = :s WHERE CDFILIAL = :f AND NRLANBOLPAG = :d"
                   " AND COALESCE(IDSITUCNABP, '') = COALESCE(:old, '') AND NOT EXISTS (SELECT 1 FROM BAIXAPAG X WHERE X.CDFILIAL = :f2"
                   " AND X.NRLANBOLPAG = :d2 AND X.IDESTORNADA = 'N')",
                   {{"s", K::Text}, {"f", K::Text}, {"d", K::Text}, {"old", K::Text}, {"f2", K::Text},
                    {"d2", K::Text}});
      Reusable baixa(s,
                     "INSERT INTO BAIXAPAG (CDFILIBAIPAG, NRBAIXAPAG, CDFILIAL, NRLANBOLPAG, CDEMPRESA, DTBAIXAPAG,"
                     " DTPAGAMENTO, VRPAGO, VRACRESCIMO, VRDESCONTO, CDTPBAIXAPAG, CDREDUCONT, NRCNABPAG, CDOPERADOR,"
                     " DSHISTORICO, IDANTECIPACAO) VALUES (:bf, :bn, :f, :d, :e, :dtb, :dtp, :vp, :va, :vd, :tb, :rc,"
                     " :nc, :o, :h, :ant)",
                     {{"bf", K::Text}, {"bn", K::Text}, {"f", K::Text}, {"d", K::Text}, {"e", K::Text},
                      {"dtb", K::Number}, {"dtp", K::Number}, {"vp", K::Number}, {"va", K::Number}, {"vd", K::Number},
                      {"tb", K::Text}, {"rc", K::Text}, {"nc", K::Text}, {"o", K::Text}, {"h", K::Text},
                      {"ant", K::Text}});
      Reusable ajuste(s,
                      "INSERT INTO AJUSTEBOLPAG (CDFILIAL, NRLANBOLPAG, CDTPAJUSTE, VRAJUSTE, IDORIGEM, CDFILIBAIPAG,"
                      " NRBAIXAPAG) VALUES (:f, :d, :t, :v, 'C', :bf, :bn)",
                      {{"f", K::Text}, {"d", K::Text}, {"t", K::Text}, {"v", K::Number}, {"bf", K::Text}, {"bn", K::Text}});
      Reusable link(s,
                    "INSERT INTO CNABBOLPAG (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, CDLINHA, IDSITUCNABP,"
                    " NOSSONUMERO, DTPAGAMENTO, VRPAGO, VRACRESCIMO, VRDESCONTO, OCORRENCIA, CDFILIBAIPAG, NRBAIXAPAG)"
                    " VALUES (:e, :n, :f, :d, :l, :s, :nn, :dtp, :vp, :va, :vd, :oc, :bf, :bn)"
                    " ON CONFLICT (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG) DO UPDATE SET CDLINHA = excluded.CDLINHA,"
                    " IDSITUCNABP = excluded.IDSITUCNABP, NOSSONUMERO = excluded.NOSSONUMERO,"
                    " DTPAGAMENTO = excluded.DTPAGAMENTO, VRPAGO = excluded.VRPAGO, VRACRESCIMO = excluded.VRACRESCIMO,"
                    " VRDESCONTO = excluded.VRDESCONTO, OCORRENCIA = excluded.OCORRENCIA,"
                    " CDFILIBAIPAG = excluded.CDFILIBAIPAG, NRBAIXAPAG = excluded.NRBAIXAPAG",
                    {{"e", K::Text}, {"n", K::Text}, {"f", K::Text}, {"d", K::Text}, {"l", K::Text}, {"s", K::Text},
                     {"nn", K::Text}, {"dtp", K::Number}, {"vp", K::Number}, {"va", K::Number}, {"vd", K::Number},
                     {"oc", K::Text}, {"bf", K::Text}, {"bn", K::Text}});
      Reusable erro(s,
                    "INSERT INTO ERRCNABBOLP (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, NRSEQUENCIA, CDBANCO,"
                    " CDERCNABBOLP, DSERRCNABP) VALUES (:e, :n, :f, :d, :q, :b, :c, :ds)",
                    {{"e", K::Text}, {"n", K::Text}, {"f", K::Text}, {"d", K::Text}, {"q", K::Number}, {"b", K::Text},
                     {"c", K::Text}, {"ds", K::Text}});

      std::map<PayableKey, int> seq;
      for (const auto& a : accepted) {
        const RowVerdict& v = a.verdict;
        const PayableInfo& b = *v.payable;
        const std::size_t r = a.row;
        upd.Text(0, v.situacao);
        upd.Text(1, v.key.filial);
        upd.Text(2, v.key.doc);
        upd.Text(3, b.situacao);
        upd.Text(4, v.key.filial);
        upd.Text(5, v.key.doc);
        if (upd.Run() != 1) throw conflict();

        std::string nrBaixa;
        const double pago = retorno.Num(r, "VRPAGO"), acre = retorno.Num(r, "VRACRESCIMO"),
                     desc = retorno.Num(r, "VRDESCONTO");
        if (v.settles) {
          nrBaixa = Number(nextBaixa[v.key.filial]++, 10);
          const bool antecipado = v.situacao == "30";
          const double dtPag = retorno.Num(r, "DTPAGAMENTO");
          baixa.Text(0, v.key.filial);
          baixa.Text(1, nrBaixa);
          baixa.Text(2, v.key.filial);
          baixa.Text(3, v.key.doc);
          baixa.Text(4, empresa);
          baixa.Number(5, dtPag > 0 ? plat::DateOnly(dtPag) : plat::DateOnly(dtLanc));
          if (dtPag > 0)
            baixa.Number(6, dtPag);
          else
            baixa.Null(6);
          baixa.Number(7, pago);
          baixa.Number(8, acre);
          baixa.Number(9, desc);
          baixa.Text(10, antecipado ? ctx.params.tpBxAntAuto : b.tpBaixa);
          baixa.Text(11, b.reduCont);
          baixa.Text(12, nrCnab);
          baixa.Text(13, operador_);
          baixa.Text(14, plat::Left(msg.Msg(antecipado ? "Msg_Baixa_AntAut" : "Msg_Baixa", {nrCnab}), 200));
          baixa.Text(15, antecipado ? "S" : "N");
          baixa.Run();
          ++settled;

          const auto addAjuste = [&](const std::string& tipo, double valor) {
            if (Cents(valor) <= 0) return;
            ajuste.Text(0, v.key.filial);
            ajuste.Text(1, v.key.doc);
            ajuste.Text(2, tipo);
            ajuste.Number(3, plat::RoundDec(valor, 2));
            ajuste.Text(4, v.key.filial);
            ajuste.Text(5, nrBaixa);
            ajuste.Run();
          };
          addAjuste(ctx.params.SurchargeType(), acre);
          addAjuste(ctx.params.ajDesc, desc);
          if (antecipado) addAjuste(ctx.params.ajAntAuto, b.liquido + acre - desc - pago);
        }

        link.Text(0, empresa);
        link.Text(1, nrCnab);
        link.Text(2, v.key.filial);
        link.Text(3, v.key.doc);
        link.Text(4, retorno.Str(r, "CDLINHA"));
        link.Text(5, v.situacao);
        link.Text(6, plat::AllTrim(retorno.Str(r, "NOSSONUMERO")));
        if (retorno.IsNull(r, "DTPAGAMENTO"))
          link.Null(7);
        else
          link.Number(7, retorno.Num(r, "DTPAGAMENTO"));
        link.Number(8, pago);
        link.Number(9, acre);
        link.Number(10, desc);
        link.Text(11, retorno.Str(r, "OCORRENCIA"));
        link.Text(12, nrBaixa.empty() ? "" : v.key.filial);
        link.Text(13, nrBaixa);
        link.Run();

        for (const auto& code : SplitOccurrences(retorno.Str(r, "OCORRENCIA"), retorno.Str(r, "PSOCORR"))) {
          erro.Text(0, empresa);
          erro.Text(1, nrCnab);
          erro.Text(2, v.key.filial);
          erro.Text(3, v.key.doc);
          erro.Number(4, ++seq[v.key]);
          erro.Text(5, cdBanco);
          erro.Text(6, code);
          erro.Text(7, ctx.book->Describe(code));
          erro.Run();
        }
      }
    } catch (const soci::soci_error& e) {
      if (!IsConflict(e.what())) throw;
      spdlog::warn("ImportaCNAB: conflito com outra importação: {}", e.what());
      throw conflict();
    }
    tx.Commit();
    return plat::WrapOk({{"NRCNABPAG", nrCnab}, {"baixados", settled}, {"vinculados", accepted.size()}});
  });
}

}  // namespace srv
