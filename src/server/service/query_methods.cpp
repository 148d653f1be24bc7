// The browser's and the import dialog's read methods.
#include <cmath>
#include <map>
#include <set>

#include <spdlog/spdlog.h>

#include "platform/datetime.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/errors.h"
#include "server/service/limits.h"
#include "server/service/list_arg.h"
#include "server/service/packet_defs.h"
#include "server/service/packet_rows.h"
#include "server/service/payables.h"
#include "server/service/retorno_cnab.h"

namespace srv {

// Gives the wrapped methods one way to fail, so their bodies can throw from any depth. The
// handlers are tried in order, which is why std::exception stands last: placed earlier, it would
// take the errors derived from it and their own codes would be lost. Something thrown that does
// not derive from std::exception passes through to the caller.
nlohmann::json Wrapped(const char* method, const std::function<nlohmann::json()>& body) {
  try {
    return body();
  } catch (const ServiceError& e) {
    return plat::WrapError(e.code(), e.what());
  } catch (const PacketError& e) {
    return plat::WrapError("ARGUMENTO_INVALIDO", e.what());
  } catch (const std::exception& e) {
    // The detail goes to the log under the method's name; the client gets only the general text,
    // as the message may come from the database or a library.
    spdlog::error("{}: {}", method, e.what());
    return plat::WrapError("ERRO_INTERNO", "Erro interno do servidor de aplicação. A operação não foi realizada.");
  }
}

namespace {

// Turns the parser's error into a BadArgument that carries the parser's reason, so the caller
// learns what is wrong with the list.
std::vector<std::string> List(const std::string& text, std::size_t max) {
  try {
    return ParseListArg(text, max);
  } catch (const ListArgError& e) {
    throw BadArgument(std::string("Lista inválida: ") + e.what() + ".");
  }
}

// Adds a lower and an upper bound to the condition, each left out when its value is 0. The
// parameters are called name + "i" and name + "f", so a name may serve only one column of a
// statement. With wholeDays the bounds are days and the column may hold a time.
void Bounded(std::string& where, db::Params& ps, const char* column, const char* name, double from, double to,
             bool wholeDays) {
  if (from != 0) {
    where += std::string(" AND ") + column + " >= :" + name + "i";
    ps.push_back(db::P(std::string(name) + "i", wholeDays ? std::floor(from) : from));
  }
  if (to != 0) {
    where += std::string(" AND ") + column + (wholeDays ? " < :" : " <= :") + name + "f";
    // The end day is included whole: a final date of 45300 becomes "< 45301", which takes in a
    // return of 45300.99 that "<= 45300" would miss. Amounts are compared with the bound itself.
    ps.push_back(db::P(std::string(name) + "f", wholeDays ? std::floor(to) + 1 : to));
  }
}

void InFilter(std::string& where, db::Params& ps, const char* column, const char* prefix,
              const std::vector<std::string>& values) {
  // An empty list means no filter, so nothing is added; an IN with no values would not be valid
  // SQL in every database. Otherwise InList gets ps along with the values, and the prefix must
  // differ from the others used in the same statement.
  if (values.empty()) return;
  where += std::string(" AND ") + column + " IN (" + db::InList(prefix, values, ps) + ")";
}

// The name of each row's code in its name column, null when the code has none: a few
// distinct codes looked up once instead of a join probed for every row of a long list.
void AddNames(db::Database& db, Packet& p, std::string_view codeColumn, std::string_view nameColumn,
              const std::string& select) {
  // The select text must end in "IN " and give the code first and the name second, because the
  // subquery is appended to it and the rows are read by position.
  const auto code = static_cast<std::size_t>(p.Col(codeColumn)), name = static_cast<std::size_t>(p.Col(nameColumn));
  std::set<std::string> codes;
  for (std::size_t r = 0; r < p.RowCount(); ++r)
    if (p.IsTextAt(r, code)) codes.insert(p.TextAt(r, code));
  if (codes.empty()) return;
  std::map<std::string, db::Value, std::less<>> names;
  // All the codes travel in one JSON array parameter, so the statement has the same text and a
  // single parameter for however many codes. The dialect decides how the array is unfolded.
  auto found = db::Select(db.session(), select + db::JsonListSubquery(db.dialect() == db::Dialect::PostgreSQL, "k"),
                          {db::P("k", db::JsonArray({codes.begin(), codes.end()}))});
  for (auto& r : found.rows) names[db::AsString(r[0])] = std::move(r[1]);
  for (std::size_t r = 0; r < p.RowCount(); ++r) {
    if (!p.IsTextAt(r, code)) continue;
    auto it = names.find(p.TextAt(r, code));
    // The name stays in the map because several rows may share the code. A code not found leaves
    // its cell as it was.
    if (it != names.end()) SetCell(p, r, name, it->second);
  }
}

}  // namespace

// Runs the same query as GetCNABPagAnswer and only turns the result into JSON, so a change to the
// filters is made there once.
nlohmann::json RetornoCNAB::GetCNABPag(const std::string& empresa, std::string& operadores, double dtIni,
                                       double dtFin, std::string& fornecedores, std::string& bancosBenef,
                                       const std::string& docIni, const std::string& docFin, double dtVencIni,
                                       double dtVencFin, std::string& tiposBaixa, double vrIni, double vrFin,
                                       const std::string& nrRetorno) {
  return GetCNABPagAnswer(empresa, operadores, dtIni, dtFin, fornecedores, bancosBenef, docIni, docFin, dtVencIni,
                          dtVencFin, tiposBaixa, vrIni, vrFin, nrRetorno)
      .TakeJson();
}

// Builds the filter in two parts, one on the return itself and one on its payables, reads the
// returns, then fills the columns the query does not bring: operator name, bank name and DATANOME.
// The lists taken by reference are only read.
PacketAnswer RetornoCNAB::GetCNABPagAnswer(const std::string& empresaArg, std::string& operadores, double dtIni,
                                           double dtFin, std::string& fornecedores, std::string& bancosBenef,
                                           const std::string& docIni, const std::string& docFin, double dtVencIni,
                                           double dtVencFin, std::string& tiposBaixa, double vrIni, double vrFin,
                                           const std::string& nrRetorno) {
  // Declared outside the body because both sides write to it: the body puts the packet in a slot
  // of this answer, and Wrapped's result, good or error, becomes its JSON.
  PacketAnswer answer;
  answer.body = Wrapped("GetCNABPag", [&] {
    std::string empresa = plat::Ajusta(empresaArg, 2);
    RequireCompany(db_, operador_, empresa);
    auto ops = List(operadores, limits_.maxListItems);
    auto forns = List(fornecedores, limits_.maxListItems);
    auto bancos = List(bancosBenef, limits_.maxListItems);
    // Bank codes, and below the settlement types, are brought to their fixed widths before they
    // are compared with the columns. Operators and suppliers are used as the list parser gives
    // them.
    for (auto& b : bancos) b = plat::Ajusta(b, 3);
    auto tipos = List(tiposBaixa, limits_.maxListItems);
    for (auto& t : tipos) t = plat::Ajusta(t, 2);

    db::Params ps{db::P("emp", empresa)};
    std::string where = " WHERE C.CDEMPRESA = :emp";
    InFilter(where, ps, "C.CDOPERADOR", "op", ops);
    Bounded(where, ps, "C.DTCNABPAG", "dtr", dtIni, dtFin, true);
    if (!plat::EmptyString(nrRetorno)) {
      where += " AND C.NRCNABPAG = :nr";
      ps.push_back(db::P("nr", plat::Ajusta(nrRetorno, 10)));
    }

    // Conditions on payables are gathered apart and share one EXISTS. The same payable must then
    // meet all of them, and a return with several matching payables is still listed once, where a
    // join would repeat it. With no such condition the EXISTS is left out, so returns without
    // linked payables are listed too.
    std::string sub;
    InFilter(sub, ps, "P.CDFORNECED", "fo", forns);
    InFilter(sub, ps, "P.CDBANCO", "bb", bancos);
    // Document numbers are compared as text, which follows numeric order only at equal width: "9"
    // sorts after "10", but "0000000009" sorts before "0000000010".
    if (!plat::EmptyString(docIni)) {
      sub += " AND P.NRLANBOLPAG >= :doci";
      ps.push_back(db::P("doci", plat::Ajusta(docIni, 10)));
    }
    if (!plat::EmptyString(docFin)) {
      sub += " AND P.NRLANBOLPAG <= :docf";
      ps.push_back(db::P("docf", plat::Ajusta(docFin, 10)));
    }
    Bounded(sub, ps, "P.DTVENBOLPAG", "dtv", dtVencIni, dtVencFin, true);
    InFilter(sub, ps, "P.CDTPBAIXAPAG", "tb", tipos);
    // The amounts are rounded to cents before the test for 0, so a bound such as 0.004 becomes 0
    // and sets no limit.
    Bounded(sub, ps, "P.VRFINALBPAG", "vr", plat::RoundDec(vrIni, 2), plat::RoundDec(vrFin, 2), false);
    if (!sub.empty())
      where += " AND EXISTS (SELECT 1 FROM CNABBOLPAG L JOIN BOLETPAGAR P ON P.CDFILIAL = L.CDFILIAL"
               " AND P.NRLANBOLPAG = L.NRLANBOLPAG WHERE L.CDEMPRESA = C.CDEMPRESA AND L.NRCNABPAG = C.NRCNABPAG" +
               sub + ")";

    Packet out(defs::CnabPag());
    // The names after the parameters repeat the select list in the same order; a column added to
    // one must be added to the other.
    AppendQueryAtMost(out, db_.session(),
                      "SELECT C.CDEMPRESA, C.NRCNABPAG, C.IDTIPCNABPAG, C.DTCNABPAG, C.CDOPERADOR, C.DSARQCNABPAG,"
                      " C.CDREDUCONT, C.CDBANCO FROM CNABPAG C" +
                          where + " ORDER BY C.NRCNABPAG",
                      ps,
                      {"CDEMPRESA", "NRCNABPAG", "IDTIPCNABPAG", "DTCNABPAG", "CDOPERADOR", "DSARQCNABPAG", "CDREDUCONT",
                       "CDBANCO"},
                      limits_.maxRowsOut, "retornos para este filtro",
                      "Restrinja o filtro (datas, número do retorno) e consulte de novo.");
    // Must run before the loop below, which reads NMOPERADOR to compose DATANOME.
    AddNames(db_, out, "CDOPERADOR", "NMOPERADOR", "SELECT CDOPERADOR AS K, NMOPERADOR AS V FROM OPERADOR WHERE CDOPERADOR IN ");
    AddNames(db_, out, "CDBANCO", "NMBANCO", "SELECT CDBANCO AS K, NMBANCO AS V FROM BANCO WHERE CDBANCO IN ");
    const auto dt = static_cast<std::size_t>(out.Col("DTCNABPAG")), nome = static_cast<std::size_t>(out.Col("NMOPERADOR")),
               datanome = static_cast<std::size_t>(out.Col("DATANOME"));
    std::string text;
    for (std::size_t r = 0; r < out.RowCount(); ++r) {
      // In this format "nn" stands for the minutes, since "mm" is the month.
      text = plat::FormatDateTime("dd/mm/yyyy hh:nn", out.NumAt(r, dt));
      text += " - ";
      text += out.TextAt(r, nome);
      out.SetTextAt(r, datanome, text);
    }
    return plat::WrapOk(answer.Slot(std::move(out)));
  });
  return answer;
}

// Lists the payables linked to one return, in the order of the file's lines. The settlement is
// joined through the link's own settlement key, so a later settlement of the same payable does not
// change what this return shows. Without a settlement the CASE falls to its ELSE and gives the
// situation recorded on the link.
nlohmann::json RetornoCNAB::GetBoletoPag(const std::string& empresaArg, const std::string& nrRetorno) {
  return Wrapped("GetBoletoPag", [&] {
    std::string empresa = plat::Ajusta(empresaArg, 2);
    RequireCompany(db_, operador_, empresa);
    // A settlement the bank reversed shows as the payable was left: rejected.
    auto rows = SelectAtMost(
        db_.session(),
        "SELECT P.DTVENBOLPAG, P.IDHABIBPAG, F.NMFANTFORN, P.VRFINALBPAG, P.IDBPAGREAL,"
        " CASE WHEN X.IDESTORNADA = 'S' THEN '01' ELSE L.IDSITUCNABP END AS IDSITUCNABP, P.CDFORNECED,"
        " P.CDFILIAL, P.NRLANBOLPAG, P.CDREDUCONT, L.CDFILIBAIPAG, L.NRBAIXAPAG, L.NRCNABPAG AS NRCNABPAGRET,"
        " L.NOSSONUMERO AS NRRETCNABPAG, P.CDBANCO, T.NMTPBAIXAPAG"
        " FROM CNABBOLPAG L JOIN BOLETPAGAR P ON P.CDFILIAL = L.CDFILIAL AND P.NRLANBOLPAG = L.NRLANBOLPAG"
        " LEFT JOIN BAIXAPAG X ON X.CDFILIBAIPAG = L.CDFILIBAIPAG AND X.NRBAIXAPAG = L.NRBAIXAPAG"
        " LEFT JOIN FORNECEDOR F ON F.CDFORNECED = P.CDFORNECED"
        " LEFT JOIN TIPOBAIXAPAG T ON T.CDTPBAIXAPAG = P.CDTPBAIXAPAG"
        " WHERE L.CDEMPRESA = :e AND L.NRCNABPAG = :n ORDER BY L.CDLINHA, P.CDFILIAL, P.NRLANBOLPAG",
        {db::P("e", empresa), db::P("n", plat::Ajusta(nrRetorno, 10))}, limits_.maxRowsOut, "boletos neste retorno",
        "Peça ao administrador que aumente o limite do servidor (--max-rows).");
    Packet out(defs::BoletPagar());
    AppendRows(out, std::move(rows));
    return plat::WrapOk(out.TakeJson());
  });
}

// The caller names no company, so it is read from the payable and access is checked against that,
// before any occurrence is read.
nlohmann::json RetornoCNAB::GetErroCNABPag(const std::string& filial, const std::string& documento) {
  return Wrapped("GetErroCNABPag", [&] {
    PayableKey k = NormalizeKey(filial, documento);
    Packet out(defs::ErrCnabBolP());
    auto owner = db::Select(db_.session(), "SELECT CDEMPRESA FROM BOLETPAGAR WHERE CDFILIAL = :f AND NRLANBOLPAG = :d",
                            {db::P("f", k.filial), db::P("d", k.doc)});
    // An unknown payable is answered with an empty packet, not an error.
    if (owner.empty()) return plat::WrapOk(out.TakeJson());
    RequireCompany(db_, operador_, owner.Str(0, "CDEMPRESA"));
    // The occurrences of the payable's latest return: found by its links, then read by the
    // occurrences' primary key.
    auto rows = db::Select(db_.session(),
                           "SELECT E.CDFILIAL, E.NRLANBOLPAG, E.CDBANCO, E.CDERCNABBOLP, E.DSERRCNABP"
                           " FROM (SELECT L.CDEMPRESA, MAX(L.NRCNABPAG) AS NRCNABPAG FROM CNABBOLPAG L"
                           " WHERE L.CDFILIAL = :f2 AND L.NRLANBOLPAG = :d2 GROUP BY L.CDEMPRESA) M"
                           " JOIN ERRCNABBOLP E ON E.CDEMPRESA = M.CDEMPRESA AND E.NRCNABPAG = M.NRCNABPAG"
                           " AND E.CDFILIAL = :f AND E.NRLANBOLPAG = :d ORDER BY E.NRSEQUENCIA",
                           {db::P("f", k.filial), db::P("d", k.doc), db::P("f2", k.filial), db::P("d2", k.doc)});
    // Only the latest return counts: when it recorded no occurrence for the payable the answer is
    // empty, even if an earlier return had some. The highest number is the latest because numbers
    // are kept at a fixed width.
    AppendRows(out, std::move(rows));
    return plat::WrapOk(out.TakeJson());
  });
}

// Runs outside Wrapped, so a refused access or a database error reaches the caller as an
// exception, and the result is the bare packet. A bank not set up for the company gives a packet
// without rows.
nlohmann::json RetornoCNAB::GetEmprBanc(const std::string& cdBancCnab, const std::string& empresaArg) {
  std::string empresa = plat::Ajusta(empresaArg, 2);
  RequireCompany(db_, operador_, empresa);
  auto rows = db::Select(db_.session(),
                         "SELECT IDLAYOUTCNAB, IDPADRCNABPAG FROM EMPRBANC WHERE CDEMPRESA = :e AND CDBANCCNAB = :b",
                         {db::P("e", empresa), db::P("b", plat::Ajusta(cdBancCnab, 3))});
  Packet out(defs::EmprBanc());
  AppendRows(out, std::move(rows));
  return out.ToJson();
}

nlohmann::json RetornoCNAB::GetParametros() {
  return Wrapped("GetParametros", [&] {
    auto rows = db::Select(db_.session(),
                           "SELECT CDAJMORAPAG, CDAJMULTAPAG, CDAJACREPAG, CDAJDESCPAG, CDAJUANTAUTO, CDTPBXANTAUTO"
                           " FROM PARAMPAG ORDER BY CDPARAMPAG LIMIT 1");
    // At most one row arrives, the one with the lowest CDPARAMPAG; an empty table gives an empty
    // packet. The parameters have no company, hence no access check.
    Packet out(defs::GeralPag());
    AppendRows(out, std::move(rows));
    return plat::WrapOk(out.TakeJson());
  });
}

}  // namespace srv
