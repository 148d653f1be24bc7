#include "platform/hostdb/host_environment.h"

#include <soci/soci.h>

#include "platform/hostdb/data_module.h"

namespace plat {

Environment LoadEnvironment(TDataModule& db, const std::string& operador, const std::string& filial,
                            const std::string& webURL, int webPort) {
  auto& s = db.Session();
  Environment env;
  env.operador = operador;
  env.filiProc = filial;
  env.webURL = webURL;
  env.webPort = webPort;

  soci::indicator ind = soci::i_null;
  std::string nome;
  s << "SELECT NMOPERADOR FROM OPERADOR WHERE CDOPERADOR = :op", soci::use(operador), soci::into(nome, ind);
  if (!s.got_data()) throw EHostLogin("Operador " + operador + " não cadastrado no banco de dados.");
  env.nomeOperador = ind == soci::i_ok ? nome : std::string();

  // The date column may come back as an integer or a real depending on what was stored.
  soci::rowset<soci::row> rows = (s.prepare << "SELECT CDFILIAL, DTPROCESSO FROM FILIAL");
  for (const auto& r : rows) {
    if (r.get_indicator(0) != soci::i_ok) continue;
    TDateTime date = 0;
    if (r.get_indicator(1) == soci::i_ok) {
      switch (r.get_properties(1).get_data_type()) {
        case soci::dt_double: date = r.get<double>(1); break;
        case soci::dt_integer: date = r.get<int>(1); break;
        case soci::dt_long_long: date = static_cast<double>(r.get<long long>(1)); break;
        case soci::dt_unsigned_long_long: date = static_cast<double>(r.get<unsigned long long>(1)); break;
        default: break;
      }
    }
    env.dataProc[r.get<std::string>(0)] = date;
  }
  if (!env.dataProc.count(filial)) throw EHostLogin("Filial " + filial + " não cadastrada.");
  env.acessoOperEmpresa = AcessoOperEmpresaDB;
  return env;
}

bool AcessoOperEmpresaDB(const std::string& operador, const std::string& empresa) {
  TDataModule* db = dtmDBGeral();
  if (!db) return false;
  int one = 0;
  db->Session() << "SELECT 1 FROM OPEREMPR WHERE CDOPERADOR = :op AND CDEMPRESA = :em", soci::use(operador),
      soci::use(empresa), soci::into(one);
  return db->Session().got_data();
}

}  // namespace plat
