#include "server/service/payables.h"

#include <stdexcept>

#include "platform/text.h"
#include "server/db/sql.h"

namespace srv {

PayableKey NormalizeKey(const std::string& cdFilial, const std::string& nrLanBolPag) {
  return {plat::Ajusta(cdFilial, 4), plat::Ajusta(nrLanBolPag, 10)};
}

namespace {
constexpr std::size_t kChunk = 5000;

const char* kPayableColumns =
    "SELECT B.CDFILIAL, B.NRLANBOLPAG, B.CDEMPRESA, B.CDFORNECED, F.NMRAZSOCFORN, B.VRNOMINAL, B.VRFINALBPAG,"
    " B.CDTPBAIXAPAG, B.CDREDUCONT, B.IDTPBOLPAG, B.IDSITUCNABP, B.NRREMESSA, C.CDBANCO AS CCBANCO,"
    " C.CDAGENCIA AS CCAGENCIA, C.CDCONTCORR AS CCCONTA, RB.CDBANCCNAB AS REMBANCO, ";
const char* kSettlementColumns =
    "X.CDFILIBAIPAG, X.NRBAIXAPAG, X.NRCNABPAG, X.DTPAGAMENTO AS BXDTPAG, X.VRPAGO AS BXVRPAGO";
const char* kLookups =
    " LEFT JOIN FORNECEDOR F ON F.CDFORNECED = B.CDFORNECED"
    " LEFT JOIN CONTCORR C ON C.CDREDUCONT = B.CDREDUCONT"
    " LEFT JOIN REMESSA R ON R.CDEMPRESA = B.CDEMPRESA AND R.NRREMESSA = B.NRREMESSA"
    " LEFT JOIN BANCO RB ON RB.CDBANCO = R.CDBANCO";

// PostgreSQL: the keys bound as one JSON array of [branch, document] pairs, each looked up
// by its primary key in a LATERAL subquery that LIMIT 1 keeps as its own step, a plan that
// stays an index probe a key however stale the statistics are (a join the planner reorders
// may read the whole ledger for every batch; a key names one row, and with the limit the
// probe is a plain index scan, not a bitmap built for the rows stale statistics expect). SQLite: the documents as one JSON array, by
// their index, the rows of other branches dropped here; its planner keeps that a probe a
// document and it beats expanding pairs.
std::string PayablesSql(bool pg) {
  if (pg)
    return std::string(kPayableColumns) +
           "B.CDFILIBAIPAG, B.NRBAIXAPAG, B.NRCNABPAG, B.BXDTPAG, B.BXVRPAGO"
           " FROM (SELECT B.CDFILIAL, B.NRLANBOLPAG, B.CDEMPRESA, B.CDFORNECED, B.VRNOMINAL, B.VRFINALBPAG,"
           " B.CDTPBAIXAPAG, B.CDREDUCONT, B.IDTPBOLPAG, B.IDSITUCNABP, B.NRREMESSA, " + kSettlementColumns + " FROM"
           " (SELECT E.K->>0 AS KF, E.K->>1 AS KD FROM jsonb_array_elements(CAST(:keys AS JSONB)) AS E(K)) K"
           " CROSS JOIN LATERAL (SELECT * FROM BOLETPAGAR B1 WHERE B1.CDFILIAL = K.KF AND B1.NRLANBOLPAG = K.KD"
           " LIMIT 1) B"
           " LEFT JOIN LATERAL (SELECT * FROM BAIXAPAG X1 WHERE X1.CDFILIAL = B.CDFILIAL"
           " AND X1.NRLANBOLPAG = B.NRLANBOLPAG AND X1.IDESTORNADA = 'N' OFFSET 0) X ON TRUE OFFSET 0) B" +
           kLookups;
  return std::string(kPayableColumns) + kSettlementColumns + " FROM BOLETPAGAR B" + kLookups +
         " LEFT JOIN BAIXAPAG X ON X.CDFILIAL = B.CDFILIAL AND X.NRLANBOLPAG = B.NRLANBOLPAG AND X.IDESTORNADA = 'N'"
         " WHERE B.NRLANBOLPAG IN (SELECT value FROM json_each(:keys))";
}

std::string AdjustmentsSql(bool pg) {
  if (pg)
    return "SELECT A.CDFILIAL, A.NRLANBOLPAG, A.CDTPAJUSTE"
           " FROM (SELECT E.K->>0 AS KF, E.K->>1 AS KD FROM jsonb_array_elements(CAST(:keys AS JSONB)) AS E(K)) K"
           " CROSS JOIN LATERAL (SELECT * FROM AJUSTEBOLPAG A0 WHERE A0.CDFILIAL = K.KF AND A0.NRLANBOLPAG = K.KD"
           " OFFSET 0) A";
  return "SELECT CDFILIAL, NRLANBOLPAG, CDTPAJUSTE FROM AJUSTEBOLPAG WHERE NRLANBOLPAG IN"
         " (SELECT value FROM json_each(:keys))";
}

// The keys as the statement of the dialect reads them: pairs, or distinct documents.
std::string KeysJson(bool pg, std::set<PayableKey>::const_iterator from, std::set<PayableKey>::const_iterator to) {
  std::string out = "[";
  const std::string* last = nullptr;
  for (auto it = from; it != to; ++it) {
    if (!pg && last && *last == it->doc) continue;
    if (out.size() > 1) out += ',';
    if (pg) {
      out += '[';
      db::AppendJsonString(out, it->filial);
      out += ',';
    }
    db::AppendJsonString(out, it->doc);
    if (pg) out += ']';
    last = &it->doc;
  }
  return out + "]";
}
}  // namespace

PayableMap LoadPayables(db::Database& db, const std::vector<PayableKey>& keys) {
  const std::set<PayableKey> wanted(keys.begin(), keys.end());
  const bool pg = db.dialect() == db::Dialect::PostgreSQL;
  const std::string payablesSql = PayablesSql(pg), adjustmentsSql = AdjustmentsSql(pg);

  PayableMap out;
  for (auto from = wanted.begin(); from != wanted.end();) {
    auto to = from;
    for (std::size_t n = 0; n < kChunk && to != wanted.end(); ++n) ++to;
    const db::Params ps{db::P("keys", KeysJson(pg, from, to))};
    from = to;
    auto rows = db::Select(db.session(), payablesSql, ps);
    // Each column found once a batch, not by name for every row.
    const auto col = [&](const char* name) {
      const int c = rows.Col(name);
      if (c < 0) throw std::logic_error(std::string("LoadPayables: coluna ausente ") + name);
      return static_cast<std::size_t>(c);
    };
    const std::size_t cFilial = col("CDFILIAL"), cDoc = col("NRLANBOLPAG"), cEmpresa = col("CDEMPRESA"),
                      cFornec = col("CDFORNECED"), cRazao = col("NMRAZSOCFORN"), cNominal = col("VRNOMINAL"),
                      cLiquido = col("VRFINALBPAG"), cTpBaixa = col("CDTPBAIXAPAG"), cReduCont = col("CDREDUCONT"),
                      cTpBol = col("IDTPBOLPAG"), cSituacao = col("IDSITUCNABP"), cRemessa = col("NRREMESSA"),
                      cBanco = col("CCBANCO"), cAgencia = col("CCAGENCIA"), cConta = col("CCCONTA"),
                      cRemBanco = col("REMBANCO"), cBxFilial = col("CDFILIBAIPAG"), cBxNumero = col("NRBAIXAPAG"),
                      cBxCnab = col("NRCNABPAG"), cBxData = col("BXDTPAG"), cBxPago = col("BXVRPAGO");
    for (auto& row : rows.rows) {
      const auto text = [&](std::size_t c) -> std::string {
        if (auto* v = std::get_if<std::string>(&row[c])) return std::move(*v);
        return db::AsString(row[c]);
      };
      PayableKey k{text(cFilial), text(cDoc)};
      if (!wanted.count(k)) continue;
      PayableInfo& p = out[std::move(k)];
      p.empresa = text(cEmpresa);
      p.fornecedor = text(cFornec);
      p.razaoSocial = text(cRazao);
      p.nominal = db::AsDouble(row[cNominal]);
      p.liquido = db::AsDouble(row[cLiquido]);
      p.tpBaixa = plat::AllTrim(text(cTpBaixa));
      p.reduCont = plat::AllTrim(text(cReduCont));
      p.tpBol = text(cTpBol);
      p.situacao = text(cSituacao);
      p.remessa = plat::AllTrim(text(cRemessa));
      p.contaBanco = text(cBanco);
      p.contaAgencia = text(cAgencia);
      p.contaNumero = text(cConta);
      p.remessaBancoCnab = text(cRemBanco);
      p.baixado = !db::IsNull(row[cBxNumero]);
      p.baixaFilial = text(cBxFilial);
      p.baixaNumero = text(cBxNumero);
      p.baixaCnab = text(cBxCnab);
      p.baixaDtPagamento = db::AsDouble(row[cBxData]);
      p.baixaVrPago = db::AsDouble(row[cBxPago]);
    }
    auto adj = db::Select(db.session(), adjustmentsSql, ps);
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
