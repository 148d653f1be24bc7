// VerificaEstorno and GeraEstorno: the payables a bank reversed and the undoing of their
// settlements.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include <spdlog/spdlog.h>

#include "platform/datetime.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/errors.h"
#include "server/service/occurrences.h"
#include "server/service/retorno_cnab.h"
#include "server/service/row_check.h"

namespace srv {

namespace {

// One row of the file by which the bank says a payment of a payable came back.
struct Reversal {
  PayableKey key;
  PayableInfo payable;
  double dtPagamento = 0, vrPago = 0;
  std::string linha, nossoNumero;
  bool applied = false;  // this payment's reversal was applied already
};

double Day(double d) { return std::floor(d); }

// The reversal rows of the set whose payables exist, once each, with what was applied.
std::vector<Reversal> FindReversals(db::Database& db, const std::string& operador, const Packet& retorno) {
  std::vector<PayableKey> keys;
  for (std::size_t r = 0; r < retorno.RowCount(); ++r)
    if (IsPayableRow(retorno, r)) keys.push_back(NormalizeKey(retorno.Str(r, "CDFILIAL"), retorno.Str(r, "NRLANBOLPAG")));
  PayableMap payables = LoadPayables(db, keys);

  std::map<std::string, bool> access;
  std::map<std::string, std::unique_ptr<OccurrenceBook>> books;  // by "company|bank"
  std::set<std::tuple<PayableKey, double, long long>> seen;
  std::vector<Reversal> out;
  for (std::size_t r = 0; r < retorno.RowCount(); ++r) {
    if (!IsPayableRow(retorno, r)) continue;
    PayableKey k = NormalizeKey(retorno.Str(r, "CDFILIAL"), retorno.Str(r, "NRLANBOLPAG"));
    auto it = payables.find(k);
    if (it == payables.end()) continue;
    const PayableInfo& p = it->second;
    auto acc = access.find(p.empresa);
    if (acc == access.end()) acc = access.emplace(p.empresa, AcessoOperEmpresa(db, operador, p.empresa)).first;
    if (!acc->second) throw AccessDenied();

    std::string bookKey = p.empresa + "|" + p.remessaBancoCnab;
    auto& book = books[bookKey];
    if (!book) {
      auto padr = db::Select(db.session(), "SELECT IDPADRCNABPAG FROM EMPRBANC WHERE CDEMPRESA = :e AND CDBANCCNAB = :b",
                             {db::P("e", p.empresa), db::P("b", p.remessaBancoCnab)});
      book = std::make_unique<OccurrenceBook>(
          db, OccurrenceTables(p.remessaBancoCnab, padr.empty() ? "" : padr.Str(0, "IDPADRCNABPAG")));
    }
    if (!IsReversalRow(retorno, r, *book)) continue;
    Reversal rv{k, p, Day(retorno.Num(r, "DTPAGAMENTO")), plat::RoundDec(retorno.Num(r, "VRPAGO"), 2),
                retorno.Str(r, "CDLINHA"), plat::AllTrim(retorno.Str(r, "NOSSONUMERO"))};
    if (!seen.insert({k, rv.dtPagamento, Cents(rv.vrPago)}).second) continue;
    rv.applied = !db::Select(db.session(),
                             "SELECT 1 AS OK FROM ESTORNOCNAB WHERE CDFILIAL = :f AND NRLANBOLPAG = :d"
                             " AND DTPAGAMENTO = :dt AND VRPAGO = :v",
                             {db::P("f", k.filial), db::P("d", k.doc), db::P("dt", rv.dtPagamento),
                              db::P("v", rv.vrPago)})
                     .empty();
    out.push_back(std::move(rv));
  }
  return out;
}

// Something to undo: a live settlement and a reversal not applied yet.
bool Pending(const Reversal& rv) { return !rv.applied && rv.payable.baixado; }

std::string WithoutLeadingZeros(const std::string& s) {
  auto nz = s.find_first_not_of('0');
  return nz == std::string::npos ? std::string() : s.substr(nz);
}

// The live settlement is the one the row reverses, by the server's own records: made by a
// return of the bank whose codes say reversal, with the same payment (date, amount and the
// bank's number of it where both sides have one). The row's codes alone undo nothing.
bool Matches(db::Database& db, const Reversal& rv) {
  const PayableInfo& p = rv.payable;
  if (plat::EmptyString(p.baixaCnab) || Day(p.baixaDtPagamento) != rv.dtPagamento ||
      Cents(p.baixaVrPago) != Cents(rv.vrPago))
    return false;
  auto rec = db::Select(db.session(),
                        "SELECT B.CDBANCCNAB, L.NOSSONUMERO FROM CNABPAG C LEFT JOIN BANCO B ON B.CDBANCO = C.CDBANCO"
                        " LEFT JOIN CNABBOLPAG L ON L.CDEMPRESA = C.CDEMPRESA AND L.NRCNABPAG = C.NRCNABPAG"
                        " AND L.CDFILIAL = :f AND L.NRLANBOLPAG = :d WHERE C.CDEMPRESA = :e AND C.NRCNABPAG = :n",
                        {db::P("f", rv.key.filial), db::P("d", rv.key.doc), db::P("e", p.empresa),
                         db::PText("n", p.baixaCnab)});
  if (rec.empty() || plat::AllTrim(rec.Str(0, "CDBANCCNAB")) != plat::AllTrim(p.remessaBancoCnab)) return false;
  const std::string recorded = WithoutLeadingZeros(plat::AllTrim(rec.Str(0, "NOSSONUMERO")));
  const std::string fromFile = WithoutLeadingZeros(rv.nossoNumero);
  return recorded.empty() || fromFile.empty() || recorded == fromFile;
}

// The file's date as the reader left it ("ddmmyyyy", "ddmmyy" or dd/mm/yyyy); 0 when none.
double FileDate(const std::string& text) {
  std::string t = plat::AllTrim(text);
  if (auto d = plat::ParseBrDate(t)) return *d;
  bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  if (digits && (t.size() == 8 || t.size() == 6)) {
    int day = std::stoi(t.substr(0, 2)), month = std::stoi(t.substr(2, 2));
    int year = t.size() == 8 ? std::stoi(t.substr(4, 4)) : std::stoi(t.substr(4, 2));
    if (t.size() == 6) year += year < 80 ? 2000 : 1900;
    if (auto d = plat::TryEncodeDate(year, month, day)) return *d;
  }
  return 0;
}

}  // namespace

nlohmann::json RetornoCNAB::VerificaEstorno(const nlohmann::json& retornoJson) {
  return Wrapped("VerificaEstorno", [&] {
    Packet retorno = Packet::Parse(retornoJson, limits_.maxRowsIn);
    ParamPag params = LoadParamPag(db_);
    auto found = FindReversals(db_, operador_, retorno);
    const bool pending = std::any_of(found.begin(), found.end(), Pending);
    return plat::WrapOk(nlohmann::json::array({params.tpCredEstorno.empty() ? "N" : "S", pending ? "S" : "N"}));
  });
}

nlohmann::json RetornoCNAB::GeraEstorno(const nlohmann::json& retornoJson, std::string& geraEstorno,
                                        const std::string& dataArquivo, double dataProc, const std::string& filial,
                                        const std::string& operador) {
  return Wrapped("GeraEstorno", [&] {
    if (!plat::EmptyString(operador) && plat::AllTrim(operador) != operador_)
      throw ServiceError("OPERADOR_DIF", "O operador do estorno não é o operador conectado.");
    Packet retorno = Packet::Parse(retornoJson, limits_.maxRowsIn);
    ParamPag params = LoadParamPag(db_);
    if (params.tpCredEstorno.empty())
      throw ServiceError("TPCRED_NINF",
                         "O Tipo de Crédito Bancário para Estorno não está informado nos Parâmetros de Contas a Pagar.");

    const double dtArquivo = FileDate(dataArquivo);
    double when = dtArquivo;
    if (when <= 0) when = dataProc > 0 ? plat::DateOnly(dataProc) : plat::Date();

    long long failed = 0, reversed = 0;
    for (const auto& rv : FindReversals(db_, operador_, retorno)) {
      if (!Pending(rv)) continue;
      // Another payment, or a settlement not made by a return: left to the Baixa (Pagamento) screen.
      if (!Matches(db_, rv)) {
        ++failed;
        continue;
      }
      try {
        db::WriteTransaction tx(db_);
        auto& s = db_.session();
        auto n = db::Exec(s,
                          "UPDATE BAIXAPAG SET IDESTORNADA = 'S', DTESTORNO = :dt, CDOPERESTORNO = :o, CDTPCREDEST = :t"
                          " WHERE CDFILIBAIPAG = :bf AND NRBAIXAPAG = :bn AND IDESTORNADA = 'N'",
                          {db::P("dt", when), db::P("o", operador_), db::P("t", params.tpCredEstorno),
                           db::P("bf", rv.payable.baixaFilial), db::P("bn", rv.payable.baixaNumero)});
        if (n != 1) {
          ++failed;
          continue;
        }
        // The key refuses a second application of the same reversal, also one running now.
        db::Exec(s,
                 "INSERT INTO ESTORNOCNAB (CDFILIAL, NRLANBOLPAG, DTPAGAMENTO, VRPAGO, DTARQUIVO, CDLINHA,"
                 " CDFILIBAIPAG, NRBAIXAPAG, NRCNABPAG, CDOPERADOR, CDFILIOPER, DTHRESTORNO)"
                 " VALUES (:f, :d, :dt, :v, :da, :l, :bf, :bn, :nc, :o, :fo, :now)",
                 {db::P("f", rv.key.filial), db::P("d", rv.key.doc), db::P("dt", rv.dtPagamento),
                  db::P("v", rv.vrPago), db::P("da", dtArquivo > 0 ? dtArquivo : 0.0), db::PText("l", rv.linha),
                  db::P("bf", rv.payable.baixaFilial), db::P("bn", rv.payable.baixaNumero),
                  db::PText("nc", rv.payable.baixaCnab), db::P("o", operador_), db::PText("fo", plat::AllTrim(filial)),
                  db::P("now", plat::Now())});
        db::Exec(s,
                 "DELETE FROM AJUSTEBOLPAG WHERE CDFILIAL = :f AND NRLANBOLPAG = :d AND IDORIGEM = 'C'"
                 " AND CDFILIBAIPAG = :bf AND NRBAIXAPAG = :bn",
                 {db::P("f", rv.key.filial), db::P("d", rv.key.doc), db::P("bf", rv.payable.baixaFilial),
                  db::P("bn", rv.payable.baixaNumero)});
        // The bank gave the money back: the payable is open again, marked as rejected.
        db::Exec(s, "UPDATE BOLETPAGAR SET IDSITUCNABP = '01' WHERE CDFILIAL = :f AND NRLANBOLPAG = :d",
                 {db::P("f", rv.key.filial), db::P("d", rv.key.doc)});
        tx.Commit();
        ++reversed;
      } catch (const std::exception& e) {
        spdlog::warn("GeraEstorno {} {} (filial {}): {}", rv.key.filial, rv.key.doc, filial, e.what());
        ++failed;
      }
    }
    geraEstorno.assign(1, 'N');  // not = "N": g++ 12 gives a false -Wrestrict there
    return plat::WrapOk(nlohmann::json::array({failed, reversed}));
  });
}

}  // namespace srv
