#include "server/service/payables.h"

#include "platform/text.h"
#include "server/db/sql.h"

namespace srv {

PayableKey NormalizeKey(const std::string& cdFilial, const std::string& nrLanBolPag) {
  return {plat::Ajusta(cdFilial, 4), plat::Ajusta(nrLanBolPag, 10)};
}

namespace {
constexpr std::size_t kChunk = 5000;

const char* kSelect =
    "SELECT B.CDFILIAL, B.NRLANBOLPAG, B.CDEMPRESA, B.CDFORNECED, F.NMRAZSOCFORN, B.VRNOMINAL, B.VRFINALBPAG,"
    " B.CDTPBAIXAPAG, B.CDREDUCONT, B.IDTPBOLPAG, B.IDSITUCNABP, B.NRREMESSA, C.CDBANCO AS CCBANCO,"
    " C.CDAGENCIA AS CCAGENCIA, C.CDCONTCORR AS CCCONTA, RB.CDBANCCNAB AS REMBANCO,"
    " X.CDFILIBAIPAG, X.NRBAIXAPAG, X.NRCNABPAG, X.DTPAGAMENTO AS BXDTPAG, X.VRPAGO AS BXVRPAGO"
    " FROM BOLETPAGAR B"
    " LEFT JOIN FORNECEDOR F ON F.CDFORNECED = B.CDFORNECED"
    " LEFT JOIN CONTCORR C ON C.CDREDUCONT = B.CDREDUCONT"
    " LEFT JOIN REMESSA R ON R.CDEMPRESA = B.CDEMPRESA AND R.NRREMESSA = B.NRREMESSA"
    " LEFT JOIN BANCO RB ON RB.CDBANCO = R.CDBANCO"
    " LEFT JOIN BAIXAPAG X ON X.CDFILIAL = B.CDFILIAL AND X.NRLANBOLPAG = B.NRLANBOLPAG AND X.IDESTORNADA = 'N'"
    " WHERE B.NRLANBOLPAG IN ";
}  // namespace

PayableMap LoadPayables(db::Database& db, const std::vector<PayableKey>& keys) {
  std::set<PayableKey> wanted(keys.begin(), keys.end());
  std::set<std::string> docs;
  for (const auto& k : wanted) docs.insert(k.doc);
  std::vector<std::string> all(docs.begin(), docs.end());

  PayableMap out;
  for (std::size_t start = 0; start < all.size(); start += kChunk) {
    std::vector<std::string> chunk(all.begin() + static_cast<long>(start),
                                   all.begin() + static_cast<long>(std::min(all.size(), start + kChunk)));
    const bool pg = db.dialect() == db::Dialect::PostgreSQL;
    db::Params ps{db::P("docs", db::JsonArray(chunk))};
    const std::string in = db::JsonListSubquery(pg, "docs");
    auto rows = db::Select(db.session(), std::string(kSelect) + in, ps);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      PayableKey k{rows.Str(r, "CDFILIAL"), rows.Str(r, "NRLANBOLPAG")};
      if (!wanted.count(k)) continue;
      PayableInfo& p = out[k];
      p.empresa = rows.Str(r, "CDEMPRESA");
      p.fornecedor = rows.Str(r, "CDFORNECED");
      p.razaoSocial = rows.Str(r, "NMRAZSOCFORN");
      p.nominal = rows.Num(r, "VRNOMINAL");
      p.liquido = rows.Num(r, "VRFINALBPAG");
      p.tpBaixa = plat::AllTrim(rows.Str(r, "CDTPBAIXAPAG"));
      p.reduCont = plat::AllTrim(rows.Str(r, "CDREDUCONT"));
      p.tpBol = rows.Str(r, "IDTPBOLPAG");
      p.situacao = rows.Str(r, "IDSITUCNABP");
      p.remessa = plat::AllTrim(rows.Str(r, "NRREMESSA"));
      p.contaBanco = rows.Str(r, "CCBANCO");
      p.contaAgencia = rows.Str(r, "CCAGENCIA");
      p.contaNumero = rows.Str(r, "CCCONTA");
      p.remessaBancoCnab = rows.Str(r, "REMBANCO");
      p.baixado = !rows.IsNull(r, "NRBAIXAPAG");
      p.baixaFilial = rows.Str(r, "CDFILIBAIPAG");
      p.baixaNumero = rows.Str(r, "NRBAIXAPAG");
      p.baixaCnab = rows.Str(r, "NRCNABPAG");
      p.baixaDtPagamento = rows.Num(r, "BXDTPAG");
      p.baixaVrPago = rows.Num(r, "BXVRPAGO");
    }
    auto adj = db::Select(db.session(),
                          "SELECT CDFILIAL, NRLANBOLPAG, CDTPAJUSTE FROM AJUSTEBOLPAG WHERE NRLANBOLPAG IN " + in,
                          ps);
    for (std::size_t r = 0; r < adj.size(); ++r) {
      auto it = out.find(PayableKey{adj.Str(r, "CDFILIAL"), adj.Str(r, "NRLANBOLPAG")});
      if (it != out.end()) it->second.ajustes.insert(adj.Str(r, "CDTPAJUSTE"));
    }
  }
  return out;
}

const std::string& ParamPag::SurchargeType() const {
  if (!ajAcre.empty()) return ajAcre;
  if (!ajMora.empty()) return ajMora;
  return ajMulta;
}

ParamPag LoadParamPag(db::Database& db) {
  auto r = db::Select(db.session(),
                      "SELECT CDAJMORAPAG, CDAJMULTAPAG, CDAJACREPAG, CDAJDESCPAG, CDAJUANTAUTO, CDTPBXANTAUTO,"
                      " CDTPCREDEST FROM PARAMPAG ORDER BY CDPARAMPAG");
  ParamPag p;
  if (r.empty()) return p;
  p.ajMora = plat::AllTrim(r.Str(0, "CDAJMORAPAG"));
  p.ajMulta = plat::AllTrim(r.Str(0, "CDAJMULTAPAG"));
  p.ajAcre = plat::AllTrim(r.Str(0, "CDAJACREPAG"));
  p.ajDesc = plat::AllTrim(r.Str(0, "CDAJDESCPAG"));
  p.ajAntAuto = plat::AllTrim(r.Str(0, "CDAJUANTAUTO"));
  p.tpBxAntAuto = plat::AllTrim(r.Str(0, "CDTPBXANTAUTO"));
  p.tpCredEstorno = plat::AllTrim(r.Str(0, "CDTPCREDEST"));
  return p;
}

}  // namespace srv
