#include "server/db/migrations.h"

#include <stdexcept>
#include <vector>

#include "server/db/sql.h"

namespace srv::db {

namespace {

// Which dialect a statement is for. SQL marked kBoth has to be accepted by both, which is why
// columns are added one per ALTER TABLE: SQLite takes a single ADD COLUMN in each. Triggers and
// functions differ too much between the two and are written once for each dialect.
enum Only { kBoth, kSQLite, kPostgres };

struct Statement {
  Only only;
  // Points at string literals, which live as long as the program, so nothing owns or frees it.
  // Neighbouring literals are joined with nothing between them, hence the space that opens each
  // continuation piece; without it the last word of one piece would run into the first of the
  // next.
  const char* sql;
};

struct Migration {
  // Must rise from one entry to the next. Migrate compares it with the highest number recorded, so
  // an entry placed out of order, say a 4 after a 5, would be skipped for good once 5 was applied.
  int version;
  // Run in this order, so a function comes before the trigger that calls it. They also have to
  // work on tables that already hold rows: a NOT NULL column is added with a DEFAULT, and the
  // unique index on DSCHAVEIMP accepts older rows because NULLs count as different from each other
  // in both dialects.
  std::vector<Statement> statements;
};

// Amounts are NUMERIC(15,2); dates are day numbers (0 = 1899-12-30) in DOUBLE PRECISION.
const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> list = {
      {1,
       {
           {kBoth, "CREATE TABLE BANCO (CDBANCO VARCHAR(3) PRIMARY KEY, NMBANCO VARCHAR(30) NOT NULL,"
                   " CDBANCCNAB VARCHAR(3), CDPICTCONT VARCHAR(20))"},
           {kBoth, "CREATE TABLE EMPRESA (CDEMPRESA VARCHAR(2) PRIMARY KEY, NMEMPRESA VARCHAR(40) NOT NULL,"
                   " NRINSJUREMPR VARCHAR(20))"},
           {kBoth, "CREATE TABLE FILIAL (CDFILIAL VARCHAR(4) PRIMARY KEY,"
                   " CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA), NMFILIAL VARCHAR(40),"
                   " NRINSJURFILI VARCHAR(20), DTPROCESSO DOUBLE PRECISION)"},
           {kBoth, "CREATE TABLE CONTCORR (CDREDUCONT VARCHAR(3) PRIMARY KEY,"
                   " CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA),"
                   " CDBANCO VARCHAR(3) NOT NULL REFERENCES BANCO(CDBANCO), CDAGENCIA VARCHAR(10),"
                   " CDCONTCORR VARCHAR(20), NMCONTCORR VARCHAR(40))"},
           {kBoth, "CREATE TABLE OPERADOR (CDOPERADOR VARCHAR(12) PRIMARY KEY, NMOPERADOR VARCHAR(40) NOT NULL,"
                   " DSHASHSENHA VARCHAR(255), IDATIVO VARCHAR(1) DEFAULT 'S' NOT NULL)"},
           {kBoth, "CREATE TABLE OPEREMPR (CDOPERADOR VARCHAR(12) NOT NULL REFERENCES OPERADOR(CDOPERADOR),"
                   " CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA), PRIMARY KEY (CDOPERADOR, CDEMPRESA))"},
           {kBoth, "CREATE TABLE SESSAO (DSHASHTOKEN VARCHAR(64) PRIMARY KEY,"
                   " CDOPERADOR VARCHAR(12) NOT NULL REFERENCES OPERADOR(CDOPERADOR),"
                   " NRCRIACAO BIGINT NOT NULL, NREXPIRA BIGINT NOT NULL)"},
           {kBoth, "CREATE TABLE FORNECEDOR (CDFORNECED VARCHAR(21) PRIMARY KEY, NMRAZSOCFORN VARCHAR(40) NOT NULL,"
                   " NMFANTFORN VARCHAR(40), IDTPIJURFORN VARCHAR(1), NRINSJURFORN VARCHAR(20))"},
           {kBoth, "CREATE TABLE TIPOBAIXAPAG (CDTPBAIXAPAG VARCHAR(2) PRIMARY KEY, NMTPBAIXAPAG VARCHAR(50) NOT NULL,"
                   " IDBAIXAUTILP VARCHAR(1), VRMAXDOCCNAB NUMERIC(15,2))"},
           // IDOPERACAO: '+' adds to the amount due (interest, fine), '-' takes from it.
           {kBoth, "CREATE TABLE TIPOAJUSTE (CDTPAJUSTE VARCHAR(4) PRIMARY KEY, NMTPAJUSTE VARCHAR(40) NOT NULL,"
                   " IDOPERACAO VARCHAR(1) NOT NULL)"},
           {kBoth, "CREATE TABLE TIPOCREDBANC (CDTPCREDBANC VARCHAR(4) PRIMARY KEY, NMTPCREDBANC VARCHAR(40) NOT NULL)"},
           {kBoth, "CREATE TABLE PARAMPAG (CDPARAMPAG INTEGER PRIMARY KEY, CDAJMORAPAG VARCHAR(2),"
                   " CDAJMULTAPAG VARCHAR(2), CDAJACREPAG VARCHAR(2), CDAJDESCPAG VARCHAR(2), CDAJUANTAUTO VARCHAR(4),"
                   " CDTPBXANTAUTO VARCHAR(2), CDTPCREDEST VARCHAR(4))"},
           {kBoth, "CREATE TABLE EMPRBANC (CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA),"
                   " CDBANCCNAB VARCHAR(3) NOT NULL, IDLAYOUTCNAB VARCHAR(3), IDPADRCNABPAG VARCHAR(20),"
                   " PRIMARY KEY (CDEMPRESA, CDBANCCNAB))"},
           {kBoth, "CREATE TABLE REMESSA (CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA),"
                   " NRREMESSA VARCHAR(10) NOT NULL, CDBANCO VARCHAR(3) NOT NULL, CDREDUCONT VARCHAR(3),"
                   " DTREMESSA DOUBLE PRECISION, DSARQREMESSA VARCHAR(250), PRIMARY KEY (CDEMPRESA, NRREMESSA))"},
           {kBoth, "CREATE TABLE BOLETPAGAR (CDFILIAL VARCHAR(4) NOT NULL REFERENCES FILIAL(CDFILIAL),"
                   " NRLANBOLPAG VARCHAR(10) NOT NULL, CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA),"
                   " CDFORNECED VARCHAR(21) REFERENCES FORNECEDOR(CDFORNECED), DTVENBOLPAG DOUBLE PRECISION,"
                   " VRNOMINAL NUMERIC(15,2), VRFINALBPAG NUMERIC(15,2), CDREDUCONT VARCHAR(3), CDBANCO VARCHAR(3),"
                   " NRCODBARRA VARCHAR(48), CDTPBAIXAPAG VARCHAR(2), IDSITUCNABP VARCHAR(2) DEFAULT '00' NOT NULL,"
                   " NRREMESSA VARCHAR(10), NRREFEMPR VARCHAR(20), IDTPBOLPAG VARCHAR(1),"
                   " IDHABIBPAG VARCHAR(1) DEFAULT 'S', IDBPAGREAL VARCHAR(1) DEFAULT 'S',"
                   " PRIMARY KEY (CDFILIAL, NRLANBOLPAG))"},
           {kBoth, "CREATE INDEX IX_BOLETPAGAR_DOC ON BOLETPAGAR (NRLANBOLPAG)"},
           {kBoth, "CREATE INDEX IX_BOLETPAGAR_BARRA ON BOLETPAGAR (NRCODBARRA)"},
           {kBoth, "CREATE INDEX IX_BOLETPAGAR_EMPR ON BOLETPAGAR (CDEMPRESA, DTVENBOLPAG)"},
           // ORIGEM 'C': registered by a CNAB settlement (undone by its reversal).
           {kBoth, "CREATE TABLE AJUSTEBOLPAG (CDFILIAL VARCHAR(4) NOT NULL, NRLANBOLPAG VARCHAR(10) NOT NULL,"
                   " CDTPAJUSTE VARCHAR(4) NOT NULL REFERENCES TIPOAJUSTE(CDTPAJUSTE), VRAJUSTE NUMERIC(15,2) NOT NULL,"
                   " IDORIGEM VARCHAR(1) NOT NULL, CDFILIBAIPAG VARCHAR(4), NRBAIXAPAG VARCHAR(10),"
                   " PRIMARY KEY (CDFILIAL, NRLANBOLPAG, CDTPAJUSTE),"
                   " FOREIGN KEY (CDFILIAL, NRLANBOLPAG) REFERENCES BOLETPAGAR(CDFILIAL, NRLANBOLPAG))"},
           {kBoth, "CREATE INDEX IX_AJUSTEBOLPAG_DOC ON AJUSTEBOLPAG (NRLANBOLPAG)"},
           {kBoth, "CREATE TABLE CNABPAG (CDEMPRESA VARCHAR(2) NOT NULL REFERENCES EMPRESA(CDEMPRESA),"
                   " NRCNABPAG VARCHAR(10) NOT NULL, IDTIPCNABPAG VARCHAR(1) NOT NULL, DTCNABPAG DOUBLE PRECISION NOT NULL,"
                   " CDOPERADOR VARCHAR(12) NOT NULL REFERENCES OPERADOR(CDOPERADOR), DSARQCNABPAG VARCHAR(250),"
                   " CDREDUCONT VARCHAR(3), CDBANCO VARCHAR(3), CDFILIAL VARCHAR(4), DTLANCAMENTO DOUBLE PRECISION,"
                   " PRIMARY KEY (CDEMPRESA, NRCNABPAG))"},
           {kBoth, "CREATE INDEX IX_CNABPAG_DATA ON CNABPAG (CDEMPRESA, DTCNABPAG)"},
           {kBoth, "CREATE TABLE CNABBOLPAG (CDEMPRESA VARCHAR(2) NOT NULL, NRCNABPAG VARCHAR(10) NOT NULL,"
                   " CDFILIAL VARCHAR(4) NOT NULL, NRLANBOLPAG VARCHAR(10) NOT NULL, CDLINHA VARCHAR(10),"
                   " IDSITUCNABP VARCHAR(2) NOT NULL, NOSSONUMERO VARCHAR(20), DTPAGAMENTO DOUBLE PRECISION,"
                   " VRPAGO NUMERIC(15,2), VRACRESCIMO NUMERIC(15,2), VRDESCONTO NUMERIC(15,2), OCORRENCIA VARCHAR(100),"
                   " CDFILIBAIPAG VARCHAR(4), NRBAIXAPAG VARCHAR(10),"
                   " PRIMARY KEY (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG),"
                   " FOREIGN KEY (CDEMPRESA, NRCNABPAG) REFERENCES CNABPAG(CDEMPRESA, NRCNABPAG),"
                   " FOREIGN KEY (CDFILIAL, NRLANBOLPAG) REFERENCES BOLETPAGAR(CDFILIAL, NRLANBOLPAG))"},
           {kBoth, "CREATE INDEX IX_CNABBOLPAG_BOL ON CNABBOLPAG (CDFILIAL, NRLANBOLPAG)"},
           {kBoth, "CREATE TABLE ERRCNABBOLP (CDEMPRESA VARCHAR(2) NOT NULL, NRCNABPAG VARCHAR(10) NOT NULL,"
                   " CDFILIAL VARCHAR(4) NOT NULL, NRLANBOLPAG VARCHAR(10) NOT NULL, NRSEQUENCIA INTEGER NOT NULL,"
                   " CDBANCO VARCHAR(3), CDERCNABBOLP VARCHAR(10) NOT NULL, DSERRCNABP VARCHAR(200),"
                   " PRIMARY KEY (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, NRSEQUENCIA),"
                   " FOREIGN KEY (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG)"
                   " REFERENCES CNABBOLPAG(CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG))"},
           {kBoth, "CREATE INDEX IX_ERRCNABBOLP_BOL ON ERRCNABBOLP (CDFILIAL, NRLANBOLPAG)"},
           // CDTABELA: "000" FEBRABAN CNAB 240, a bank's code for its own CNAB 240 codes,
           // "PAGFOR" for the Bradesco supplier-payment layout.
           {kBoth, "CREATE TABLE OCORRBANCO (CDTABELA VARCHAR(6) NOT NULL, CDOCORR VARCHAR(3) NOT NULL,"
                   " DSOCORR VARCHAR(200) NOT NULL, IDCATEGORIA VARCHAR(12), IDESTORNO VARCHAR(1) DEFAULT 'N' NOT NULL,"
                   " PRIMARY KEY (CDTABELA, CDOCORR))"},
           {kBoth, "CREATE TABLE BAIXAPAG (CDFILIBAIPAG VARCHAR(4) NOT NULL, NRBAIXAPAG VARCHAR(10) NOT NULL,"
                   " CDFILIAL VARCHAR(4) NOT NULL, NRLANBOLPAG VARCHAR(10) NOT NULL, CDEMPRESA VARCHAR(2) NOT NULL,"
                   " DTBAIXAPAG DOUBLE PRECISION NOT NULL, DTPAGAMENTO DOUBLE PRECISION, VRPAGO NUMERIC(15,2) NOT NULL,"
                   " VRACRESCIMO NUMERIC(15,2), VRDESCONTO NUMERIC(15,2), CDTPBAIXAPAG VARCHAR(2), CDREDUCONT VARCHAR(3),"
                   " NRCNABPAG VARCHAR(10), CDOPERADOR VARCHAR(12), DSHISTORICO VARCHAR(200),"
                   " IDANTECIPACAO VARCHAR(1) DEFAULT 'N' NOT NULL, IDESTORNADA VARCHAR(1) DEFAULT 'N' NOT NULL,"
                   " DTESTORNO DOUBLE PRECISION, CDOPERESTORNO VARCHAR(12), CDTPCREDEST VARCHAR(4),"
                   " PRIMARY KEY (CDFILIBAIPAG, NRBAIXAPAG),"
                   " FOREIGN KEY (CDFILIAL, NRLANBOLPAG) REFERENCES BOLETPAGAR(CDFILIAL, NRLANBOLPAG))"},
           // The last line of defence against a double settlement: one live settlement a payable.
           {kBoth, "CREATE UNIQUE INDEX UX_BAIXAPAG_ATIVA ON BAIXAPAG (CDFILIAL, NRLANBOLPAG) WHERE IDESTORNADA = 'N'"},
           {kBoth, "CREATE TABLE SEQUENCIA (NMSEQUENCIA VARCHAR(20) NOT NULL, CDCHAVE VARCHAR(10) NOT NULL,"
                   " NRULTIMO BIGINT NOT NULL, PRIMARY KEY (NMSEQUENCIA, CDCHAVE))"},
           // The look-up query texts select "all" with a PARAM(:P_X) table and NVL.
           {kPostgres, "CREATE OR REPLACE FUNCTION PARAM(TEXT) RETURNS TABLE (PARAM TEXT)"
                       " AS 'SELECT $1' LANGUAGE SQL IMMUTABLE"},
           // Plain types, not ANYELEMENT: a VARCHAR column and a TEXT parameter must meet.
           {kPostgres, "CREATE OR REPLACE FUNCTION NVL(TEXT, TEXT) RETURNS TEXT"
                       " AS 'SELECT COALESCE($1, $2)' LANGUAGE SQL IMMUTABLE"},
           {kPostgres, "CREATE OR REPLACE FUNCTION NVL(DOUBLE PRECISION, DOUBLE PRECISION) RETURNS DOUBLE PRECISION"
                       " AS 'SELECT COALESCE($1, $2)' LANGUAGE SQL IMMUTABLE"},
       }},
      {2,
       {
           // One row per reversal a return applied: a payment of a payable (its date and
           // amount) is reversed once, undoing the settlement that recorded it.
           {kBoth, "CREATE TABLE ESTORNOCNAB (CDFILIAL VARCHAR(4) NOT NULL, NRLANBOLPAG VARCHAR(10) NOT NULL,"
                   " DTPAGAMENTO DOUBLE PRECISION NOT NULL, VRPAGO NUMERIC(15,2) NOT NULL,"
                   " DTARQUIVO DOUBLE PRECISION NOT NULL, CDLINHA VARCHAR(10), CDFILIBAIPAG VARCHAR(4) NOT NULL,"
                   " NRBAIXAPAG VARCHAR(10) NOT NULL, NRCNABPAG VARCHAR(10), CDOPERADOR VARCHAR(12) NOT NULL,"
                   " CDFILIOPER VARCHAR(4), DTHRESTORNO DOUBLE PRECISION NOT NULL,"
                   " PRIMARY KEY (CDFILIAL, NRLANBOLPAG, DTPAGAMENTO, VRPAGO),"
                   " FOREIGN KEY (CDFILIBAIPAG, NRBAIXAPAG) REFERENCES BAIXAPAG(CDFILIBAIPAG, NRBAIXAPAG))"},
       }},
      {3,
       {
           // Deactivating an operator ends its sessions, whoever deactivates it: a token must
           // not come back to life when the operator is reactivated.
           {kSQLite, "CREATE TRIGGER TR_OPERADOR_INATIVO AFTER UPDATE OF IDATIVO ON OPERADOR"
                     " WHEN NEW.IDATIVO <> 'S' BEGIN DELETE FROM SESSAO WHERE CDOPERADOR = NEW.CDOPERADOR; END"},
           {kPostgres, "CREATE OR REPLACE FUNCTION FN_OPERADOR_INATIVO() RETURNS TRIGGER AS"
                       " 'BEGIN DELETE FROM SESSAO WHERE CDOPERADOR = NEW.CDOPERADOR; RETURN NEW; END'"
                       " LANGUAGE plpgsql"},
           {kPostgres, "CREATE TRIGGER TR_OPERADOR_INATIVO AFTER UPDATE OF IDATIVO ON OPERADOR FOR EACH ROW"
                       " WHEN (NEW.IDATIVO <> 'S') EXECUTE FUNCTION FN_OPERADOR_INATIVO()"},
       }},
      {4,
       {
           // What identifies the file a return was imported from (its SHA-256, the bank's
           // sequence number and date of it), and the key that makes a repeated import
           // request answer the first one instead of importing again.
           {kBoth, "ALTER TABLE CNABPAG ADD COLUMN DSHASHARQ VARCHAR(64)"},
           {kBoth, "ALTER TABLE CNABPAG ADD COLUMN NRSEQARQ VARCHAR(10)"},
           {kBoth, "ALTER TABLE CNABPAG ADD COLUMN DTARQUIVO DOUBLE PRECISION"},
           {kBoth, "ALTER TABLE CNABPAG ADD COLUMN DSCHAVEIMP VARCHAR(64)"},
           {kBoth, "CREATE INDEX IX_CNABPAG_ARQUIVO ON CNABPAG (CDEMPRESA, DSHASHARQ)"},
           {kBoth, "CREATE UNIQUE INDEX UX_CNABPAG_CHAVE ON CNABPAG (CDEMPRESA, DSCHAVEIMP)"},
       }},
      {5,
       {
           // A session holds the operator's activation it began in; deactivating starts a new
           // one. On SQLite the sessions move to a file of their own (session_store.h), out of
           // reach of this database's triggers: the activation is what ends them there.
           {kBoth, "ALTER TABLE OPERADOR ADD COLUMN NRGERSESSAO BIGINT DEFAULT 0 NOT NULL"},
           {kSQLite, "DROP TRIGGER TR_OPERADOR_INATIVO"},
           {kSQLite, "DROP TABLE SESSAO"},
           {kSQLite, "CREATE TRIGGER TR_OPERADOR_GERACAO AFTER UPDATE OF IDATIVO ON OPERADOR"
                     " WHEN NEW.IDATIVO <> 'S' BEGIN"
                     " UPDATE OPERADOR SET NRGERSESSAO = NRGERSESSAO + 1 WHERE CDOPERADOR = NEW.CDOPERADOR; END"},
           {kPostgres, "ALTER TABLE SESSAO ADD COLUMN NRGERACAO BIGINT DEFAULT 0 NOT NULL"},
           {kPostgres, "CREATE OR REPLACE FUNCTION FN_OPERADOR_GERACAO() RETURNS TRIGGER AS"
                       " 'BEGIN NEW.NRGERSESSAO := OLD.NRGERSESSAO + 1; RETURN NEW; END' LANGUAGE plpgsql"},
           {kPostgres, "CREATE TRIGGER TR_OPERADOR_GERACAO BEFORE UPDATE OF IDATIVO ON OPERADOR FOR EACH ROW"
                       " WHEN (NEW.IDATIVO <> 'S') EXECUTE FUNCTION FN_OPERADOR_GERACAO()"},
       }},
      {6,
       {
           // The occurrences of a payable are read through its links (the return it was last
           // in), then by their primary key: an index of their own only cost every import an
           // entry per occurrence.
           {kBoth, "DROP INDEX IX_ERRCNABBOLP_BOL"},
           // Only payables with a bar code are looked up by it: the others (transfers) no
           // longer get an entry, and an import's change of their situation touches one
           // index less on PostgreSQL.
           {kBoth, "DROP INDEX IX_BOLETPAGAR_BARRA"},
           {kBoth, "CREATE INDEX IX_BOLETPAGAR_BARRA ON BOLETPAGAR (NRCODBARRA) WHERE NRCODBARRA IS NOT NULL"},
       }},
      {7,
       {
           // The browser's payable filter reads each linked payable from this index alone: on
           // SQLite the table's key is an index of its own, a second seek for every payable. An
           // import changes only a payable's situation, which no index holds.
           {kSQLite, "CREATE INDEX IX_BOLETPAGAR_FILTRO ON BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDTPBAIXAPAG, VRFINALBPAG,"
                     " CDFORNECED, CDBANCO, DTVENBOLPAG)"},
       }},
  };
  return list;
}

void EnsureVersionTable(Database& db) {
  // Kept outside the list because the list cannot be read against a database without it. IF NOT
  // EXISTS lets each call repeat it.
  Exec(db.session(), "CREATE TABLE IF NOT EXISTS SCHEMA_VERSAO (NRVERSAO INTEGER NOT NULL, DTAPLICACAO DOUBLE PRECISION)");
}

int ReadVersion(Database& db) {
  auto rows = Select(db.session(), "SELECT MAX(NRVERSAO) AS V FROM SCHEMA_VERSAO");
  // MAX over an empty table gives one row holding NULL, not zero rows, so a new database is
  // recognised by the NULL and counts as version 0, below the first migration.
  if (rows.empty() || IsNull(rows.rows[0][0])) return 0;
  return static_cast<int>(AsInt(rows.rows[0][0]));
}

}  // namespace

// Relies on the list being in ascending order, and on its never being empty.
int LatestSchemaVersion() { return Migrations().back().version; }

int SchemaVersion(Database& db) {
  // Reading needs the table, so asking the version of a new database creates it, empty, and gives
  // 0. The caller therefore needs a connection that may write.
  EnsureVersionTable(db);
  return ReadVersion(db);
}

void Migrate(Database& db) {
  // The lock belongs to the connection, not to a transaction, so it lasts through the separate
  // transactions below. It returns void, so it sits in a subquery and the outer select yields an
  // ordinary integer column. The number is the key of the lock: it must match the one in the
  // unlock, and every server has to use the same one.
  if (db.dialect() == Dialect::PostgreSQL) {
    // Servers starting together: one migrates, the others wait and find it done.
    Select(db.session(), "SELECT 1 AS OK FROM (SELECT pg_advisory_lock(7400200)) L");
  }
  // Releases the lock on each way out, exceptions included; a connection that stays open would
  // otherwise keep it and block the next server to start. It is declared before the loop's
  // transaction and so destroyed after it: a failed migration is rolled back first, and PostgreSQL
  // refuses commands in a failed transaction until then.
  struct Unlock {
    Database& db;
    ~Unlock() {
      // A destructor that throws while another exception unwinds ends the program, so errors stop
      // here. If the connection is lost, PostgreSQL frees the lock with it.
      if (db.dialect() == Dialect::PostgreSQL) try {
          Select(db.session(), "SELECT pg_advisory_unlock(7400200) AS OK");
        } catch (...) {
        }
    }
  } unlock{db};

  // Done under the lock, since servers starting together on a new PostgreSQL database would
  // otherwise try to create the table at the same moment.
  EnsureVersionTable(db);
  for (const auto& m : Migrations()) {
    // Both dialects can roll back CREATE, ALTER and DROP, so a migration that fails half-way
    // leaves the schema as the one before it did, and the next start tries it again. Migrations
    // committed earlier in the loop stay.
    WriteTransaction tx(db);
    // Read again inside each transaction, not once before the loop: on SQLite another process may
    // have applied this version while BEGIN IMMEDIATE waited for the write lock. A database at 3
    // skips 1 to 3 and runs 4 and 5. The continue leaves the transaction uncommitted, and its
    // destructor rolls back with nothing to undo.
    if (ReadVersion(db) >= m.version) continue;
    for (const auto& st : m.statements) {
      if (st.only == kSQLite && db.dialect() != Dialect::SQLite) continue;
      if (st.only == kPostgres && db.dialect() != Dialect::PostgreSQL) continue;
      Exec(db.session(), st.sql);
    }
    // Written in the same transaction as the statements, so the number and the schema change
    // together or not at all. DTAPLICACAO is left NULL.
    Exec(db.session(), "INSERT INTO SCHEMA_VERSAO (NRVERSAO) VALUES (:v)", {P("v", m.version)});
    tx.Commit();
  }
  // A database at 6 with a list ending at 5 passes through the loop without a change and is
  // refused here, before this program works on tables it does not know.
  if (ReadVersion(db) > LatestSchemaVersion())
    throw std::runtime_error("o banco de dados é de uma versão mais nova do servidor");
}

}  // namespace srv::db
