#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "server/db/bulk.h"
#include "server/db/csv.h"
#include "server/db/migrations.h"
#include "server/db/reference_data.h"
#include "server/db/sql.h"
#include "server/db/typed_query.h"
#include "server/service/payables.h"
#include "seed.h"
#include "test_db.h"

using namespace srv::db;

TEST(Csv, QuotesSeparatorsAndLineEnds) {
  // The byte order mark must not become part of the first header name. The literal is split after
  // it because "\xBFa" would be read as one longer hex escape. The empty line between the records
  // gives no row, while a line end inside quotes stays in the value.
  auto t = ParseCsv("\xEF\xBB\xBF" "a;b;c\r\n1;\"x; y\";\"he said \"\"hi\"\"\"\n\n2;;\"two\nlines\"\n");
  ASSERT_EQ(t.header, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][1], "x; y");
  EXPECT_EQ(t.rows[0][2], "he said \"hi\"");
  EXPECT_EQ(t.rows[1][1], "");
  EXPECT_EQ(t.rows[1][2], "two\nlines");
  auto last = ParseCsv("a;b\n1;");  // no line end, empty last field
  ASSERT_EQ(last.rows.size(), 1u);
  EXPECT_EQ(last.rows[0], (std::vector<std::string>{"1", ""}));
}

TEST(Csv, ErrorsNameTheLine) {
  try {
    ParseCsv("a;b\n1;2\n3\n");
    FAIL();
  } catch (const CsvError& e) {
    EXPECT_EQ(e.line(), 3);
  }
  EXPECT_THROW(ParseCsv("a;b\n\"open;2\n"), CsvError);
  EXPECT_THROW(ParseCsv("a;b\n\"x\"y;2\n"), CsvError);
}

// The prefix is cut from a SQLite path and from a PostgreSQL keyword list. A kind without a file
// name is refused just like an unknown kind.
TEST(Connection, KindsAreRecognised) {
  EXPECT_EQ(ParseConnection("sqlite:/tmp/a.db").backendArg, "/tmp/a.db");
  EXPECT_EQ(ParseConnection("postgresql://u@h/db").dialect, Dialect::PostgreSQL);
  EXPECT_EQ(ParseConnection("postgresql:dbname=x host=/tmp").backendArg, "dbname=x host=/tmp");
  EXPECT_THROW(ParseConnection("mysql://x"), std::invalid_argument);
  EXPECT_THROW(ParseConnection("sqlite:"), std::invalid_argument);
}

TEST(ConnectionOption, ABareFileIsSQLiteAndAnUnknownKindIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"dados.db", "sqlite:dados.db"},
      {"C:\\dados\\pag.db", "sqlite:C:\\dados\\pag.db"},
      {"sqlite:x.db", "sqlite:x.db"},
      {"postgresql://u@h/db", "postgresql://u@h/db"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ConnectionFromOption(in), out) << in;
  try {
    // The message quotes only the kind, so the password in the connection string does not reach
    // the screen or a log.
    ConnectionFromOption("mysql://root:segredo@h/db");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Tipo de banco de dados desconhecido: \"mysql\" (use sqlite:ARQUIVO ou postgresql://...).");
  }
}

class DbTest : public srvtest::DbFixture {};

// SCHEMA_VERSAO holds one row for each version applied, so a second Migrate that repeated a step
// would raise the count above the latest version.
TEST_P(DbTest, MigrationIsIdempotentAndVersioned) {
  EXPECT_EQ(SchemaVersion(db()), LatestSchemaVersion());
  Migrate(db());
  auto rows = Select(db().session(), "SELECT COUNT(*) AS N FROM SCHEMA_VERSAO");
  EXPECT_EQ(AsInt(rows.rows[0][0]), LatestSchemaVersion());
}

TEST_P(DbTest, ReferenceDataLoadsAndReloads) {
  auto first = LoadReferenceData(db(), CNAB_SHARED_DATA_DIR);
  EXPECT_GT(first.banks, 40);
  // A reload inserts only banks that are absent, hence 0, but goes through the occurrences again
  // and reports the same number as before.
  auto again = LoadReferenceData(db(), CNAB_SHARED_DATA_DIR);
  EXPECT_EQ(again.banks, 0);  // banks present are kept as they are
  EXPECT_EQ(again.occurrences, first.occurrences);
  auto r = Select(db().session(), "SELECT DSOCORR, IDESTORNO FROM OCORRBANCO WHERE CDTABELA = :t AND CDOCORR = :c",
                  {P("t", "PAGFOR"), P("c", "JB")});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.Str(0, "IDESTORNO"), "S");
  auto q = Select(db().session(), "SELECT DSOCORR FROM OCORRBANCO WHERE CDTABELA = 'PAGFOR' AND CDOCORR = 'AY'");
  // This description contains a semicolon, the separator ParseCsv splits on, and has to arrive
  // whole.
  EXPECT_EQ(q.Str(0, "DSOCORR"), "Alteração inválida; Banco anterior Bradesco");
}

TEST_P(DbTest, ParametersAreNeverSpliced) {
  // Pasted into the statement, this text would close the literal and drop the table; bound as a
  // parameter it is stored and read back unchanged.
  const std::string evil = "x'); DROP TABLE BANCO; --";
  Exec(db().session(), "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES (:c, :n)", {P("c", "999"), P("n", evil)});
  auto r = Select(db().session(), "SELECT NMBANCO FROM BANCO WHERE CDBANCO = :c", {P("c", "999")});
  EXPECT_EQ(r.Str(0, "NMBANCO"), evil);
  Params ps;
  // InList adds its values to ps and returns the placeholders for them, so it must run before ps
  // is handed to Select. Only "999" matches a bank; the other text is merely a code that no row
  // has.
  std::string in = InList("l", {"999", evil}, ps);
  auto n = Select(db().session(), "SELECT COUNT(*) FROM BANCO WHERE CDBANCO IN (" + in + ")", ps);
  EXPECT_EQ(AsInt(n.rows[0][0]), 1);
}

TEST_P(DbTest, NullsAndNumbersRoundTrip) {
  Exec(db().session(), "INSERT INTO TIPOBAIXAPAG (CDTPBAIXAPAG, NMTPBAIXAPAG, IDBAIXAUTILP, VRMAXDOCCNAB) VALUES (:c, :n, :i, :v)",
       {P("c", "01"), P("n", "Boleto"), PText("i", std::string("  ")), P("v", 1234.56)});
  auto r = Select(db().session(), "SELECT IDBAIXAUTILP, VRMAXDOCCNAB FROM TIPOBAIXAPAG");
  EXPECT_TRUE(r.IsNull(0, "IDBAIXAUTILP"));
  EXPECT_DOUBLE_EQ(r.Num(0, "VRMAXDOCCNAB"), 1234.56);
}

// Each row's own cells, whatever the row before held: a null after a value, a value after a
// null, an empty text that is not null, and a text the caller took away.
TEST_P(DbTest, TypedQueryReadsEachRowsOwnCells) {
  const char* insert = "INSERT INTO TIPOBAIXAPAG (CDTPBAIXAPAG, NMTPBAIXAPAG, IDBAIXAUTILP, VRMAXDOCCNAB) VALUES (:c, :n, :i, :v)";
  Exec(db().session(), insert, {P("c", "01"), P("n", "Boleto"), P("i", "S"), P("v", 1234.56)});
  Exec(db().session(), insert, {P("c", "02"), P("n", "Doc"), PNull("i"), PNull("v")});
  Exec(db().session(), insert, {P("c", "03"), P("n", ""), P("i", "N"), P("v", 0)});
  using K = TypedQuery::Kind;
  TypedQuery q(db().session(), "SELECT NMTPBAIXAPAG, IDBAIXAUTILP, VRMAXDOCCNAB FROM TIPOBAIXAPAG ORDER BY CDTPBAIXAPAG",
               {}, {K::Text, K::Text, K::Number});
  struct Row {
    std::string name;
    const char* id;  // null: NULL
    std::optional<double> max;
  };
  const Row expected[] = {{"Boleto", "S", 1234.56}, {"Doc", nullptr, std::nullopt}, {"", "N", 0.0}};
  for (const auto& e : expected) {
    ASSERT_TRUE(q.Next());
    ASSERT_FALSE(q.IsNull(0));
    EXPECT_EQ(std::string(std::move(q.Text(0))), e.name);
    EXPECT_EQ(q.IsNull(1), e.id == nullptr) << e.name;
    if (e.id) {
      EXPECT_EQ(std::string(std::move(q.Text(1))), e.id);
    }
    EXPECT_EQ(q.IsNull(2), !e.max) << e.name;
    if (e.max) {
      EXPECT_DOUBLE_EQ(q.Number(2), *e.max);
    }
  }
  EXPECT_FALSE(q.Next());
  EXPECT_FALSE(q.Next());
  EXPECT_THROW(q.Number(0), std::logic_error);

  TypedQuery none(db().session(), "SELECT NMTPBAIXAPAG FROM TIPOBAIXAPAG WHERE CDTPBAIXAPAG = :c", {P("c", "99")},
                  {K::Text});
  EXPECT_FALSE(none.Next());
}

// More rows than one chunk, texts that need quoting, nulls from "" and from Null(), and an
// update whose guard leaves a row alone: the counts and the stored values on both dialects.
TEST_P(DbTest, BulkWritesEveryRowAndCountsTheUpdated) {
  using T = Bulk::Type;
  Bulk ins(db(), "INSERT INTO TIPOAJUSTE (CDTPAJUSTE, NMTPAJUSTE, IDOPERACAO) SELECT J.C, J.N, '+' FROM {rows}",
           {{"C", T::Text}, {"N", T::Text}}, Bulk::Rows::Copied, 2);
  for (int i = 0; i < 5; ++i) ins.Text("T" + std::to_string(i)).Text(i == 3 ? "it's \\ \"x\"" : "ajuste").EndRow();
  EXPECT_EQ(ins.Flush(), 5);
  Bulk upd(db(),
           "UPDATE TIPOAJUSTE SET NMTPAJUSTE = J.N FROM {rows} WHERE TIPOAJUSTE.CDTPAJUSTE = J.C AND J.V > 0",
           {{"N", T::Text}, {"C", T::Text}, {"V", T::Number}});
  upd.Text("novo").Text("T0").Number(1).EndRow();
  upd.Text("nunca").Text("T1").Null().EndRow();
  upd.Text("nunca").Text("T2").Number(0).EndRow();
  EXPECT_EQ(upd.Flush(), 1);
  auto r = Select(db().session(), "SELECT CDTPAJUSTE, NMTPAJUSTE FROM TIPOAJUSTE ORDER BY CDTPAJUSTE");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r.Str(0, "NMTPAJUSTE"), "novo");
  EXPECT_EQ(r.Str(1, "NMTPAJUSTE"), "ajuste");
  EXPECT_EQ(r.Str(3, "NMTPAJUSTE"), "it's \\ \"x\"");
  // A row without every value, or a statement that does not read each column once, is a bug.
  Bulk half(db(), "INSERT INTO TIPOAJUSTE (CDTPAJUSTE, NMTPAJUSTE, IDOPERACAO) SELECT J.C, J.N, '+' FROM {rows}",
            {{"C", T::Text}, {"N", T::Text}});
  half.Text("X");
  EXPECT_THROW(half.EndRow(), std::logic_error);
  EXPECT_THROW(Bulk(db(), "INSERT INTO TIPOAJUSTE (CDTPAJUSTE) SELECT J.C FROM {rows}", {{"C", T::Text}, {"N", T::Text}}),
               std::logic_error);
}

// Every byte a row can bring arrives as it was, by either way of sending rows: COPY's
// escapes (a tab, a line end, a backslash, a text that reads "\\N"), quotes, accents, a long
// text, and numbers at the ends of the double's range.
TEST_P(DbTest, BulkRowsArriveAsTheyWereSent) {
  using T = Bulk::Type;
  Exec(db().session(), "CREATE TABLE BULKT (ID INTEGER NOT NULL, T VARCHAR(4000), V DOUBLE PRECISION)");
  const std::vector<std::pair<std::string, double>> rows = {
      {"a\tb", 0.1}, {"tab\there", -0.0}, {"line\nend\r\n", 1e300}, {"back\\slash\\", 5e-324},
      {"\\N", -123456789012.34}, {"N\\", 1}, {"it's \"quoted\"", 2}, {"ação € 😀", 3},
      {std::string(3000, 'x') + "\t", 4}, {"  spaces  ", 5}};
  for (const auto way : {Bulk::Rows::Copied, Bulk::Rows::Probed}) {
    Exec(db().session(), "DELETE FROM BULKT");
    Bulk ins(db(), "INSERT INTO BULKT (ID, T, V) SELECT J.I, J.T, J.V FROM {rows}",
             {{"I", T::Number}, {"T", T::Text}, {"V", T::Number}}, way, 3);
    for (std::size_t i = 0; i < rows.size(); ++i) ins.Number(double(i)).Text(rows[i].first).Number(rows[i].second).EndRow();
    ins.Number(99).Null().Null().EndRow();
    EXPECT_EQ(ins.Flush(), static_cast<long long>(rows.size() + 1));
    auto r = Select(db().session(), "SELECT ID, T, V FROM BULKT ORDER BY ID");
    ASSERT_EQ(r.size(), rows.size() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(r.Str(i, "T"), rows[i].first) << i;
      EXPECT_EQ(r.Num(i, "V"), rows[i].second) << i;
    }
    EXPECT_TRUE(r.IsNull(rows.size(), "T"));
    EXPECT_TRUE(r.IsNull(rows.size(), "V"));
  }
}

// In the caller's transaction the rows go with it: a chunk neither commits nor ends it.
// Without one, a failing chunk leaves what was written before it (on PostgreSQL the chunks
// before; SQLite writes row by row) and a connection that still takes the next rows.
TEST_P(DbTest, BulkKeepsToTheCallersTransactionAndOutlivesAFailedChunk) {
  using T = Bulk::Type;
  const std::string sql = "INSERT INTO TIPOAJUSTE (CDTPAJUSTE, NMTPAJUSTE, IDOPERACAO) SELECT J.C, J.N, '+' FROM {rows}";
  const auto count = [&] { return Select(db().session(), "SELECT CDTPAJUSTE FROM TIPOAJUSTE").size(); };
  const std::size_t before = count();
  {
    WriteTransaction tx(db());
    Bulk ins(db(), sql, {{"C", T::Text}, {"N", T::Text}}, Bulk::Rows::Copied, 2);
    for (int i = 0; i < 5; ++i) ins.Text("R" + std::to_string(i)).Text("x").EndRow();
    EXPECT_EQ(ins.Flush(), 5);
    EXPECT_EQ(count(), before + 5);
  }  // rolled back
  EXPECT_EQ(count(), before);

  Bulk ins(db(), sql, {{"C", T::Text}, {"N", T::Text}}, Bulk::Rows::Copied, 2);
  ins.Text("K1").Text("x").EndRow();
  ins.Text("K2").Text("x").EndRow();  // first chunk sent
  ins.Text("K3").Text("x").EndRow();
  EXPECT_THROW(ins.Text("K1").Text("again").EndRow(), std::exception);  // second chunk: a key taken
  const bool pg = db().dialect() == Dialect::PostgreSQL;
  EXPECT_EQ(count(), before + (pg ? 2 : 3));
  auto r = Select(db().session(), "SELECT NMTPAJUSTE FROM TIPOAJUSTE WHERE CDTPAJUSTE = 'K1'");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.Str(0, "NMTPAJUSTE"), "x");
  Bulk next(db(), sql, {{"C", T::Text}, {"N", T::Text}});
  next.Text("K9").Text("y").EndRow();
  EXPECT_EQ(next.Flush(), 1);
  EXPECT_EQ(count(), before + (pg ? 3 : 4));
}

// The payables of exactly the keys asked for: a document that is also another branch's, a
// key not on file, the same key twice, and one adjustment each way.
TEST_P(DbTest, PayablesAreLoadedByTheirWholeKey) {
  srvtest::Seed(db());
  // Document 1 of branch 2 shares its number with a document of branch 1. The request below names
  // both branches and that number, but never this pair, so a query matching branches and documents
  // separately would wrongly return it.
  Exec(db().session(),
       "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, VRNOMINAL, VRFINALBPAG, CDREDUCONT)"
       " VALUES ('0002', '0000000001', '02', 'F1', 70, 70, '002')");
  Exec(db().session(), "INSERT INTO AJUSTEBOLPAG (CDFILIAL, NRLANBOLPAG, CDTPAJUSTE, VRAJUSTE, IDORIGEM)"
                       " VALUES ('0002', '0000000001', 'DE', 5, 'C')");
  // Four keys give two payables: the first two normalise to the same key, and document 777 does
  // not exist.
  auto m = srv::LoadPayables(db(), {srv::NormalizeKey("1", "1"), srv::NormalizeKey("0001", "0000000001"),
                                    srv::NormalizeKey("2", "50"), srv::NormalizeKey("1", "777")});
  ASSERT_EQ(m.size(), 2u);
  const auto& own = m.at(srv::NormalizeKey("1", "1"));
  EXPECT_EQ(own.empresa, "01");
  EXPECT_DOUBLE_EQ(own.liquido, 100);
  EXPECT_TRUE(own.ajustes.empty());
  EXPECT_EQ(m.at(srv::NormalizeKey("2", "50")).empresa, "02");
  EXPECT_EQ(m.count(srv::NormalizeKey("2", "1")), 0u);
  auto other = srv::LoadPayables(db(), {srv::NormalizeKey("2", "1")});
  ASSERT_EQ(other.size(), 1u);
  // The adjustment of 5 is listed by its type but does not change the amount of 70.
  EXPECT_DOUBLE_EQ(other.begin()->second.liquido, 70);
  EXPECT_EQ(other.begin()->second.ajustes, std::set<std::string>{"DE"});
}

INSTANTIATE_DB_TEST(DbTest);
