/*
 * Builds the environment of a logged-in operator from the host's database and answers company
 * access. ForEachRow runs each query and passes its rows to a callback that fills the caller's
 * variables. LoadEnvironment reads through the connection it is given, so it can run before that
 * one is installed, whereas AcessoOperEmpresaDB, which it stores in the environment, looks up the
 * installed connection on each call.
 */
#include "platform/hostdb/host_environment.h"

#include <functional>
#include <vector>

#include <soci/soci.h>

#include "platform/hostdb/data_module.h"

namespace plat {

namespace {

// Each row of a query with text parameters, through an explicit statement: the one-line
// session forms need type information the packaged SOCI does not export (sanitizer builds).
void ForEachRow(soci::session& s, const std::string& sql, const std::vector<std::pair<std::string, std::string>>& params,
                const std::function<void(const soci::row&)>& onRow) {
  std::vector<std::string> values;
  // SOCI binds each value by reference, so the vector must not reallocate once the first one is
  // bound; the reserve guarantees that.
  values.reserve(params.size());
  soci::row r;
  soci::statement st(s);
  for (const auto& [name, value] : params) {
    values.push_back(value);
    st.exchange(soci::use(values.back(), name));
  }
  st.exchange(soci::into(r));
  st.alloc();
  st.prepare(sql);
  st.define_and_bind();
  // execute(true) already fetches the first row, so the callback runs before the first fetch. The
  // same row object is refilled each time, and a callback has to copy what it wants to keep.
  for (bool got = st.execute(true); got; got = st.fetch()) onRow(r);
}

// The date column comes back as an integer or a real depending on what was stored.
TDateTime DayNumber(const soci::row& r, std::size_t i) {
  // A null date gives day 0, as does a column type not listed below.
  if (r.get_indicator(i) != soci::i_ok) return 0;
  switch (r.get_properties(i).get_data_type()) {
    case soci::dt_double: return r.get<double>(i);
    case soci::dt_integer: return r.get<int>(i);
    case soci::dt_long_long: return static_cast<double>(r.get<long long>(i));
    case soci::dt_unsigned_long_long: return static_cast<double>(r.get<unsigned long long>(i));
    default: return 0;
  }
}

}  // namespace

Environment LoadEnvironment(TDataModule& db, const std::string& operador, const std::string& filial,
                            const std::string& webURL, int webPort) {
  auto& s = db.Session();
  Environment env;
  env.operador = operador;
  env.filiProc = filial;
  env.webURL = webURL;
  env.webPort = webPort;

  // Set by the arrival of a row, not by the name, so an operator whose name is null still counts
  // as registered.
  bool known = false;
  ForEachRow(s, "SELECT NMOPERADOR FROM OPERADOR WHERE CDOPERADOR = :op", {{"op", operador}}, [&](const soci::row& r) {
    known = true;
    if (r.get_indicator(0) == soci::i_ok) env.nomeOperador = r.get<std::string>(0);
  });
  if (!known) throw EHostLogin("Operador " + operador + " não cadastrado no banco de dados.");

  ForEachRow(s, "SELECT CDFILIAL, DTPROCESSO FROM FILIAL", {}, [&](const soci::row& r) {
    // Loads all branches, not just the login's. A branch with a null date still gets an entry,
    // with 0, and so passes the check below; one with a null code is skipped.
    if (r.get_indicator(0) == soci::i_ok) env.dataProc[r.get<std::string>(0)] = DayNumber(r, 1);
  });
  if (!env.dataProc.count(filial)) throw EHostLogin("Filial " + filial + " não cadastrada.");
  env.acessoOperEmpresa = AcessoOperEmpresaDB;
  return env;
}

bool AcessoOperEmpresaDB(const std::string& operador, const std::string& empresa) {
  TDataModule* db = dtmDBGeral();
  if (!db) return false;
  bool found = false;
  ForEachRow(db->Session(), "SELECT 1 FROM OPEREMPR WHERE CDOPERADOR = :op AND CDEMPRESA = :em",
             {{"op", operador}, {"em", empresa}}, [&](const soci::row&) { found = true; });
  return found;
}

}  // namespace plat
