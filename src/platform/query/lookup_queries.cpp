/*
 * Builds the SQL texts of the look-up queries, one function a query, as lists of lines that
 * TADOIBQuery joins with newlines. The optional filters compare a column with NVL(parameter,
 * column) or the dialect's counterpart: a value selects its own rows, while null compares the
 * column with itself and so keeps each row where it is not null. A dialect list left empty makes
 * TADOIBQuery run the generic text.
 */
#include "platform/query/lookup_queries.h"

namespace plat::lookup {

// The generic text passes the parameter through the one-column PARAM table, which ForSQLite turns
// into a subquery. With P_CDEMPRESA null, P1.PARAM is null and NVL falls back to CDEMPRESA itself.
QueryTexts Empresa() {
  QueryTexts q;
  q.sql = {"SELECT", "   CDEMPRESA,", "   NMEMPRESA,", "   NRINSJUREMPR", "FROM", "   EMPRESA,",
           "   PARAM(:P_CDEMPRESA)P1", "WHERE", "   CDEMPRESA = NVL(P1.PARAM, CDEMPRESA)", "ORDER BY", "   CDEMPRESA"};
  q.oracle = {"SELECT", "   CDEMPRESA,", "   NMEMPRESA,", "   NRINSJUREMPR", "FROM", "   EMPRESA",
              "WHERE", "   CDEMPRESA = NVL(:P_CDEMPRESA, CDEMPRESA)", "ORDER BY", "   CDEMPRESA"};
  // ISNULL takes the place of NVL on SQL Server, and the parameter is bound directly.
  q.mssql = {"SELECT", "   CDEMPRESA,", "   NMEMPRESA,", "   NRINSJUREMPR", "FROM", "   EMPRESA",
             "WHERE", "   CDEMPRESA = ISNULL(:P_CDEMPRESA, CDEMPRESA)", "ORDER BY", "   CDEMPRESA"};
  // The rewrite in TADOIBQuery runs for SQLite only, so PARAM and NVLSTR must exist in the
  // InterBase database.
  q.ib = {"SELECT", "   CDEMPRESA,", "   NMEMPRESA,", "   NRINSJUREMPR", "FROM", "   EMPRESA,",
          "   PARAM(:P_CDEMPRESA)P1", "WHERE", "   CDEMPRESA = NVLSTR(P1.PARAM, CDEMPRESA)", "ORDER BY", "   CDEMPRESA"};
  return q;
}

QueryTexts BancoBrowser() {
  QueryTexts q;
  q.sql = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB", "FROM", "   BANCO", "WHERE",
           "   CDBANCO = NVL(:P_CDBANCO, CDBANCO)", "ORDER BY", "   CDBANCO"};
  // The generic text has the parameter directly inside NVL, without the PARAM table, so Oracle can
  // run it unchanged.
  q.oracle = q.sql;
  q.mssql = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB", "FROM", "   BANCO", "WHERE",
             "   CDBANCO = ISNULL(:P_CDBANCO, CDBANCO)", "ORDER BY", "   CDBANCO"};
  q.ib = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB", "FROM", "   BANCO", "WHERE",
          "   CDBANCO = NVLSTR(:P_CDBANCO, CDBANCO)", "ORDER BY", "   CDBANCO"};
  return q;
}

QueryTexts BancoImportacao() {
  QueryTexts q;
  q.sql = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB,", "   CDPICTCONT", "FROM", "   BANCO,",
           "   PARAM(:P_CDBANCO)P1", "WHERE", "   CDBANCO = NVL(P1.PARAM, CDBANCO)", "ORDER BY", "   CDBANCO"};
  // Here the generic text uses PARAM, so Oracle needs a text of its own with the parameter
  // directly in NVL.
  q.oracle = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB,", "   CDPICTCONT", "FROM", "   BANCO",
              "WHERE", "   CDBANCO = NVL(:P_CDBANCO, CDBANCO)", "ORDER BY", "   CDBANCO"};
  q.mssql = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB,", "   CDPICTCONT", "FROM", "   BANCO",
             "WHERE", "   CDBANCO = ISNULL(:P_CDBANCO, CDBANCO)", "ORDER BY", "   CDBANCO"};
  q.ib = {"SELECT", "   CDBANCO,", "   NMBANCO,", "   CDBANCCNAB,", "   CDPICTCONT", "FROM", "   BANCO,",
          "   PARAM(:P_CDBANCO)P1", "WHERE", "   CDBANCO = NVLSTR(P1.PARAM, CDBANCO)", "ORDER BY", "   CDBANCO"};
  return q;
}

QueryTexts Operador() {
  QueryTexts q;
  q.sql = {"SELECT", "   CDOPERADOR,", "   NMOPERADOR", "FROM", "   OPERADOR", "ORDER BY", "   CDOPERADOR"};
  // No parameter and no dialect function, so one text serves the four databases.
  q.oracle = q.mssql = q.ib = q.sql;
  return q;
}

QueryTexts Fornecedor() {
  QueryTexts q;
  q.sql = {"SELECT",        "   CDFORNECED,",  "   NMRAZSOCFORN,", "   NMFANTFORN,", "   IDTPIJURFORN,",
           "   NRINSJURFORN", "FROM",          "   FORNECEDOR",    "ORDER BY",      "   NMRAZSOCFORN"};
  q.oracle = q.mssql = q.ib = q.sql;
  return q;
}

QueryTexts BancBene() {
  QueryTexts q;
  q.sql = {"SELECT", "   CDBANCO,", "   NMBANCO", "FROM", "   BANCO", "ORDER BY", "   CDBANCO"};
  // The other lists stay empty, so the generic text runs on each database.
  return q;
}

QueryTexts FormaPag() {
  QueryTexts q;
  q.sql = {"SELECT",         "   CDTPBAIXAPAG,", "   NMTPBAIXAPAG,", "   IDBAIXAUTILP,", "   VRMAXDOCCNAB",
           "FROM",           "   TIPOBAIXAPAG",  "ORDER BY",         "   CDTPBAIXAPAG"};
  return q;
}

// Both parameters are compared directly, without NVL, so a null in either one matches no row.
QueryTexts AgenciaBanestes() {
  QueryTexts q;
  q.sql = {"SELECT", "   CDAGENCIA", "FROM", "   CONTCORR", "WHERE", "   CDCONTCORR = :P_CDCONTCORR",
           "   AND CDBANCO = :P_CDBANCO", "ORDER BY", "   CDAGENCIA"};
  return q;
}

// As there is no NVL here, P_CDEMPRESA and P_NRINSJURFILI must both have values for a row to
// match.
QueryTexts EmprRelacFili() {
  QueryTexts q;
  q.sql = {"SELECT CDFILIAL, NMFILIAL FROM FILIAL ", "WHERE CDEMPRESA = :P_CDEMPRESA", "  AND NRINSJURFILI = :P_NRINSJURFILI"};
  q.oracle = q.mssql = q.ib = q.sql;
  return q;
}

}  // namespace plat::lookup
