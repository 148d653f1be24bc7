#include "server/service/payables.h"

#include <iterator>
#include <stdexcept>
#include <tuple>

#include "platform/text.h"
#include "server/db/sql.h"
#include "server/db/typed_query.h"

namespace srv {

PayableKey NormalizeKey(const std::string& cdFilial, const std::string& nrLanBolPag) {
  return {plat::Ajusta(cdFilial, 4), plat::Ajusta(nrLanBolPag, 10)};
}

namespace {
// Keys handled per round: 12,000 distinct keys go as 5000, 5000 and 2000, with two statements
// each, so six queries.
constexpr std::size_t kChunk = 5000;

// Read by position: the order of PayableColumn.
const char* kPayableColumns =
    "SELECT B.CDFILIAL, B.NRLANBOLPAG, B.CDEMPRESA, B.CDFORNECED, F.NMRAZSOCFORN, B.VRNOMINAL, B.VRFINALBPAG,"
    " B.CDTPBAIXAPAG, B.CDREDUCONT, B.IDTPBOLPAG, B.IDSITUCNABP, B.NRREMESSA, C.CDBANCO AS CCBANCO,"
    " C.CDAGENCIA AS CCAGENCIA, C.CDCONTCORR AS CCCONTA, RB.CDBANCCNAB AS REMBANCO, ";
// X is the settlement. The last two columns are renamed so that the outer PostgreSQL query can
// pick them up as B.BXDTPAG and B.BXVRPAGO.
const char* kSettlementColumns =
    "X.CDFILIBAIPAG, X.NRBAIXAPAG, X.NRCNABPAG, X.DTPAGAMENTO AS BXDTPAG, X.VRPAGO AS BXVRPAGO";
// Left joins keep a payable that has no supplier, account or remittance, with nulls in those
// columns. The bank is reached through the remittance, so REMESSA must come before BANCO.
const char* kLookups =
    " LEFT JOIN FORNECEDOR F ON F.CDFORNECED = B.CDFORNECED"
    " LEFT JOIN CONTCORR C ON C.CDREDUCONT = B.CDREDUCONT"
    " LEFT JOIN REMESSA R ON R.CDEMPRESA = B.CDEMPRESA AND R.NRREMESSA = B.NRREMESSA"
    " LEFT JOIN BANCO RB ON RB.CDBANCO = R.CDBANCO";

// PostgreSQL: the keys bound as JSON, each branch's documents in runs: a run of documents
// close together is read by one range of the primary key, a lone key by its one row. Each
// is a LATERAL subquery that LIMIT or OFFSET keeps as its own step, a plan that stays an
// index probe whatever the statistics say (a join the planner reorders may read the whole
// ledger for every batch; the limit makes a lone key's probe a plain index scan, not a
// bitmap built for the rows stale statistics expect). SQLite: the documents as one JSON
// array, by their index; its planner keeps that a probe a document and it beats expanding
// pairs. Rows of keys not asked for (another branch, a document inside a run) are dropped
// here.
std::string PayablesSql(bool pg, bool runs) {
  if (pg) {
    const std::string keys = runs ? "(SELECT E.K->>0 AS KF, E.K->>1 AS KL, E.K->>2 AS KH"
                                    " FROM jsonb_array_elements(CAST(:keys AS JSONB)) AS E(K)) K"
                                    " CROSS JOIN LATERAL (SELECT * FROM BOLETPAGAR B1 WHERE B1.CDFILIAL = K.KF"
                                    " AND B1.NRLANBOLPAG >= K.KL AND B1.NRLANBOLPAG <= K.KH OFFSET 0) B"
                                  : "(SELECT E.K->>0 AS KF, E.K->>1 AS KD FROM jsonb_array_elements(CAST(:keys AS JSONB)) AS E(K)) K"
                                    " CROSS JOIN LATERAL (SELECT * FROM BOLETPAGAR B1 WHERE B1.CDFILIAL = K.KF"
                                    " AND B1.NRLANBOLPAG = K.KD LIMIT 1) B";
    return std::string(kPayableColumns) +
           "B.CDFILIBAIPAG, B.NRBAIXAPAG, B.NRCNABPAG, B.BXDTPAG, B.BXVRPAGO"
           " FROM (SELECT B.CDFILIAL, B.NRLANBOLPAG, B.CDEMPRESA, B.CDFORNECED, B.VRNOMINAL, B.VRFINALBPAG,"
           " B.CDTPBAIXAPAG, B.CDREDUCONT, B.IDTPBOLPAG, B.IDSITUCNABP, B.NRREMESSA, " + kSettlementColumns + " FROM " +
           keys +
           " LEFT JOIN LATERAL (SELECT * FROM BAIXAPAG X1 WHERE X1.CDFILIAL = B.CDFILIAL"
           " AND X1.NRLANBOLPAG = B.NRLANBOLPAG AND X1.IDESTORNADA = 'N' OFFSET 0) X ON TRUE OFFSET 0) B" +
           kLookups;
  }
  return std::string(kPayableColumns) + kSettlementColumns + " FROM BOLETPAGAR B" + kLookups +
         " LEFT JOIN BAIXAPAG X ON X.CDFILIAL = B.CDFILIAL AND X.NRLANBOLPAG = B.NRLANBOLPAG AND X.IDESTORNADA = 'N'"
         " WHERE B.NRLANBOLPAG IN (SELECT value FROM json_each(:keys))";
}

// The adjustment types registered on the payables, by the same keys (lone or runs) on
// PostgreSQL, by document on SQLite.
std::string AdjustmentsSql(bool pg, bool runs) {
  if (pg && runs)
    return "SELECT A.CDFILIAL, A.NRLANBOLPAG, A.CDTPAJUSTE"
           " FROM (SELECT E.K->>0 AS KF, E.K->>1 AS KL, E.K->>2 AS KH FROM jsonb_array_elements(CAST(:keys AS JSONB))"
           " AS E(K)) K CROSS JOIN LATERAL (SELECT * FROM AJUSTEBOLPAG A0 WHERE A0.CDFILIAL = K.KF"
           " AND A0.NRLANBOLPAG >= K.KL AND A0.NRLANBOLPAG <= K.KH OFFSET 0) A";
  if (pg)
    return "SELECT A.CDFILIAL, A.NRLANBOLPAG, A.CDTPAJUSTE"
           " FROM (SELECT E.K->>0 AS KF, E.K->>1 AS KD FROM jsonb_array_elements(CAST(:keys AS JSONB)) AS E(K)) K"
           " CROSS JOIN LATERAL (SELECT * FROM AJUSTEBOLPAG A0 WHERE A0.CDFILIAL = K.KF AND A0.NRLANBOLPAG = K.KD"
           " OFFSET 0) A";
  return "SELECT CDFILIAL, NRLANBOLPAG, CDTPAJUSTE FROM AJUSTEBOLPAG WHERE NRLANBOLPAG IN"
         " (SELECT value FROM json_each(:keys))";
}

using KeyIt = std::set<PayableKey>::const_iterator;

// The distinct documents of the keys, as SQLite's statements read them.
std::string KeysJson(KeyIt from, KeyIt to) {
  std::string out = "[";
  const std::string* last = nullptr;
  for (auto it = from; it != to; ++it) {
    if (last && *last == it->doc) continue;
    if (out.size() > 1) out += ',';
    db::AppendJsonString(out, it->doc);
    last = &it->doc;
  }
  return out + "]";
}

// A document of digits only, as a number; -1 otherwise.
long long DocNumber(const std::string& doc) {
  long long n = 0;
  for (char c : doc) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return doc.empty() ? -1 : n;
}

// Documents of a run are at most this far apart, so a run reads at most about twice the
// documents it asks for (and any document of other characters that sorts inside it).
constexpr long long kRunGap = 2;

// The keys of a batch as lone pairs [branch, document] and runs [branch, first, last].
struct KeyGroups {
  std::string lone = "[", runs = "[";
  void Add(const PayableKey& first, const PayableKey& last) {
    std::string& out = &first == &last ? lone : runs;
    out += out.size() > 1 ? ",[" : "[";
    db::AppendJsonString(out, first.filial);
    out += ',';
    db::AppendJsonString(out, first.doc);
    if (&first != &last) {
      out += ',';
      db::AppendJsonString(out, last.doc);
    }
    out += ']';
  }
};

KeyGroups GroupKeys(KeyIt from, KeyIt to) {
  KeyGroups g;
  while (from != to) {
    KeyIt last = from, next = std::next(from);
    long long n = DocNumber(from->doc);
    while (next != to && n >= 0 && next->filial == last->filial && next->doc.size() == last->doc.size()) {
      const long long m = DocNumber(next->doc);
      if (m < 0 || m - n > kRunGap) break;
      last = next++;
      n = m;
    }
    g.Add(*from, *last);
    from = next;
  }
  g.lone += ']';
  g.runs += ']';
  return g;
}

// The select list of PayablesSql, in its order.
enum PayableColumn : std::size_t {
  kFilial, kDoc, kEmpresa, kFornec, kRazao, kNominal, kLiquido, kTpBaixa, kReduCont, kTpBol, kSituacao,
  kRemessa, kBanco, kAgencia, kConta, kRemBanco, kBxFilial, kBxNumero, kBxCnab, kBxData, kBxPago, kPayableColumnCount
};

std::vector<db::TypedQuery::Kind> PayableKinds() {
  std::vector<db::TypedQuery::Kind> kinds(kPayableColumnCount, db::TypedQuery::Kind::Text);
  for (std::size_t c : {kNominal, kLiquido, kBxData, kBxPago}) kinds[c] = db::TypedQuery::Kind::Number;
  return kinds;
}

void ReadPayables(db::Database& db, const std::string& sql, const db::Params& params,
                  const std::set<PayableKey>& wanted, PayableMap& out) {
  static const std::vector<db::TypedQuery::Kind> kinds = PayableKinds();
  db::TypedQuery q(db.session(), sql, params, kinds);
  const auto text = [&](std::size_t c) { return q.IsNull(c) ? std::string() : std::move(q.Text(c)); };
  const auto number = [&](std::size_t c) { return q.IsNull(c) ? 0.0 : q.Number(c); };
  while (q.Next()) {
    PayableKey k{text(kFilial), text(kDoc)};
    if (!wanted.count(k)) continue;
    PayableInfo& p = out[std::move(k)];
    p.empresa = text(kEmpresa);
    p.fornecedor = text(kFornec);
    p.razaoSocial = text(kRazao);
    p.nominal = number(kNominal);
    p.liquido = number(kLiquido);
    p.tpBaixa = plat::AllTrim(text(kTpBaixa));
    p.reduCont = plat::AllTrim(text(kReduCont));
    p.tpBol = text(kTpBol);
    p.situacao = text(kSituacao);
    p.remessa = plat::AllTrim(text(kRemessa));
    p.contaBanco = text(kBanco);
    p.contaAgencia = text(kAgencia);
    p.contaNumero = text(kConta);
    p.remessaBancoCnab = text(kRemBanco);
    p.baixado = !q.IsNull(kBxNumero);
    p.baixaFilial = text(kBxFilial);
    p.baixaNumero = text(kBxNumero);
    p.baixaCnab = text(kBxCnab);
    p.baixaDtPagamento = number(kBxData);
    p.baixaVrPago = number(kBxPago);
  }
}

// Adds the adjustment types of the rows to the payables read (others are dropped).
void ReadAdjustments(const db::Rows& adj, PayableMap& out) {
  for (std::size_t r = 0; r < adj.size(); ++r) {
    auto it = out.find(PayableKey{adj.Str(r, "CDFILIAL"), adj.Str(r, "NRLANBOLPAG")});
    if (it != out.end()) it->second.ajustes.insert(adj.Str(r, "CDTPAJUSTE"));
  }
}
}  // namespace

PayableMap LoadPayables(db::Database& db, const std::vector<PayableKey>& keys) {
  const std::set<PayableKey> wanted(keys.begin(), keys.end());
  const bool pg = db.dialect() == db::Dialect::PostgreSQL;
  const std::string loneSql = PayablesSql(pg, false), runsSql = PayablesSql(pg, true);
  const std::string loneAdjSql = AdjustmentsSql(pg, false), runsAdjSql = AdjustmentsSql(pg, true);

  PayableMap out;
  for (auto from = wanted.begin(); from != wanted.end();) {
    auto to = from;
    for (std::size_t n = 0; n < kChunk && to != wanted.end(); ++n) ++to;
    if (pg) {
      const KeyGroups groups = GroupKeys(from, to);
      for (const auto& [keysJson, payablesSql, adjustmentsSql] :
           {std::tuple(&groups.lone, &loneSql, &loneAdjSql), std::tuple(&groups.runs, &runsSql, &runsAdjSql)}) {
        if (keysJson->size() <= 2) continue;  // "[]"
        const db::Params ps{db::P("keys", *keysJson)};
        ReadPayables(db, *payablesSql, ps, wanted, out);
        ReadAdjustments(db::Select(db.session(), *adjustmentsSql, ps), out);
      }
    } else {
      const db::Params ps{db::P("keys", KeysJson(from, to))};
      ReadPayables(db, loneSql, ps, wanted, out);
      ReadAdjustments(db::Select(db.session(), loneAdjSql, ps), out);
    }
    from = to;
  }
  return out;
}

// The result refers to a member of this object, so it must not be kept longer than the object.
const std::string& ParamPag::SurchargeType() const {
  if (!ajAcre.empty()) return ajAcre;
  if (!ajMora.empty()) return ajMora;
  return ajMulta;
}

// With several parameter rows the first by CDPARAMPAG counts. Codes are trimmed so that a blank
// one becomes empty, which is what SurchargeType tests for.
ParamPag LoadParamPag(db::Database& db) {
  auto r = db::Select(db.session(),
                      "SELECT CDAJMORAPAG, CDAJMULTAPAG, CDAJACREPAG, CDAJDESCPAG, CDAJUANTAUTO, CDTPBXANTAUTO,"
                      " CDTPCREDEST FROM PARAMPAG ORDER BY CDPARAMPAG");
  ParamPag p;
  // Without a parameter row every code stays empty, and so does the surcharge type.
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
