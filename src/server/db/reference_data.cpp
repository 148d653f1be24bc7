/*
 * Reads three CSV files and writes their rows to BANCO and OCORRBANCO inside one transaction. All
 * three are parsed before the transaction opens, so an unreadable file fails before any row is
 * written. Banks are inserted only when absent, while occurrences are upserted, so loading the
 * same files again adds no rows.
 */
#include "server/db/reference_data.h"

#include <filesystem>
#include <stdexcept>

#include "platform/text.h"
#include "server/db/csv.h"
#include "server/db/sql.h"

namespace srv::db {

namespace {

// Turns a missing column into an error that names the file, so the loops can index rows without
// checking for -1.
int Need(const CsvTable& t, const char* col, const std::string& file) {
  int c = t.Col(col);
  if (c < 0) throw std::runtime_error(file + ": coluna " + col + " ausente");
  return c;
}

const char* kUpsertOcorr =
    "INSERT INTO OCORRBANCO (CDTABELA, CDOCORR, DSOCORR, IDCATEGORIA, IDESTORNO)"
    " VALUES (:t, :c, :d, :k, :e)"
    " ON CONFLICT (CDTABELA, CDOCORR) DO UPDATE SET DSOCORR = excluded.DSOCORR,"
    " IDCATEGORIA = excluded.IDCATEGORIA, IDESTORNO = excluded.IDESTORNO";

}  // namespace

ReferenceCounts LoadReferenceData(Database& db, const std::string& dataDir) {
  namespace fs = std::filesystem;
  const std::string banks = (fs::path(dataDir) / "bancos.csv").string();
  const std::string cnab240 = (fs::path(dataDir) / "ocorrencias-cnab240-pagamentos.csv").string();
  const std::string pagfor = (fs::path(dataDir) / "ocorrencias-bradesco-pagfor.csv").string();
  CsvTable tb = ReadCsvFile(banks), t240 = ReadCsvFile(cnab240), tpf = ReadCsvFile(pagfor);

  ReferenceCounts n;
  WriteTransaction tx(db);
  auto& s = db.session();
  {
    int code = Need(tb, "codigo", banks), name = Need(tb, "nome", banks);
    for (const auto& r : tb.rows) {
      std::string cd = plat::Ajusta(r[code], 3);
      if (cd.empty()) continue;
      // Adds the affected rows, so a bank already present counts 0; the occurrences below count
      // each row sent, whether inserted or updated.
      n.banks += static_cast<int>(Exec(s,
                                       "INSERT INTO BANCO (CDBANCO, NMBANCO, CDBANCCNAB) VALUES (:c, :n, :k)"
                                       " ON CONFLICT (CDBANCO) DO NOTHING",
                                       {P("c", cd), P("n", plat::Left(plat::AllTrim(r[name]), 30)), P("k", cd)}));
    }
  }
  {
    int bank = Need(t240, "banco", cnab240), code = Need(t240, "codigo", cnab240),
        desc = Need(t240, "descricao", cnab240), cat = Need(t240, "categoria", cnab240);
    for (const auto& r : t240.rows) {
      std::string c = plat::AllTrim(r[code]);
      if (c.empty()) continue;
      // No reversal column is read from this file, so the flag comes from the category: "estorno"
      // gives S, anything else, blank included, gives N.
      Exec(s, kUpsertOcorr,
           {P("t", plat::Ajusta(r[bank], 3)), P("c", c), P("d", plat::Left(plat::AllTrim(r[desc]), 200)),
            PText("k", plat::AllTrim(r[cat])), P("e", plat::AllTrim(r[cat]) == "estorno" ? "S" : "N")});
      ++n.occurrences;
    }
  }
  {
    int code = Need(tpf, "codigo", pagfor), desc = Need(tpf, "descricao", pagfor), cat = Need(tpf, "categoria", pagfor),
        rev = Need(tpf, "estorno", pagfor);
    for (const auto& r : tpf.rows) {
      std::string c = plat::AllTrim(r[code]);
      if (c.empty()) continue;
      // These rows share the fixed table code PAGFOR instead of a bank's code, and take the flag
      // from their own column.
      Exec(s, kUpsertOcorr,
           {P("t", "PAGFOR"), P("c", c), P("d", plat::Left(plat::AllTrim(r[desc]), 200)),
            PText("k", plat::AllTrim(r[cat])), P("e", plat::AllTrim(r[rev]) == "S" ? "S" : "N")});
      ++n.occurrences;
    }
  }
  tx.Commit();
  return n;
}

}  // namespace srv::db
