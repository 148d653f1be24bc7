#include <filesystem>

#include <gtest/gtest.h>

#include "server/db/csv.h"
#include "server/db/migrations.h"
#include "server/db/reference_data.h"
#include "server/db/sql.h"
#include "test_db.h"

using namespace srv::db;

TEST(Csv, QuotesSeparatorsAndLineEnds) {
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
    ConnectionFromOption("mysql://root:segredo@h/db");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Tipo de banco de dados desconhecido: \"mysql\" (use sqlite:ARQUIVO ou postgresql://...).");
  }
}

class DbTest : public srvtest::DbFixture {};

TEST_P(DbTest, MigrationIsIdempotentAndVersioned) {
  EXPECT_EQ(SchemaVersion(db()), LatestSchemaVersion());
  Migrate(db());
  auto rows = Select(db().session(), "SELECT COUNT(*) AS N FROM SCHEMA_VERSAO");
  EXPECT_EQ(AsInt(rows.rows[0][0]), LatestSchemaVersion());
}

TEST_P(DbTest, ReferenceDataLoadsAndReloads) {
  auto first = LoadReferenceData(db(), CNAB_SHARED_DATA_DIR);
  EXPECT_GT(first.banks, 40);
  auto again = LoadReferenceData(db(), CNAB_SHARED_DATA_DIR);
  EXPECT_EQ(again.banks, 0);  // banks present are kept as they are
  EXPECT_EQ(again.occurrences, first.occurrences);
  auto r = Select(db().session(), "SELECT DSOCORR, IDESTORNO FROM OCORRBANCO WHERE CDTABELA = :t AND CDOCORR = :c",
                  {P("t", "PAGFOR"), P("c", "JB")});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.Str(0, "IDESTORNO"), "S");
  auto q = Select(db().session(), "SELECT DSOCORR FROM OCORRBANCO WHERE CDTABELA = 'PAGFOR' AND CDOCORR = 'AY'");
  EXPECT_EQ(q.Str(0, "DSOCORR"), "Alteração inválida; Banco anterior Bradesco");
}

TEST_P(DbTest, ParametersAreNeverSpliced) {
  const std::string evil = "x'); DROP TABLE BANCO; --";
  Exec(db().session(), "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES (:c, :n)", {P("c", "999"), P("n", evil)});
  auto r = Select(db().session(), "SELECT NMBANCO FROM BANCO WHERE CDBANCO = :c", {P("c", "999")});
  EXPECT_EQ(r.Str(0, "NMBANCO"), evil);
  Params ps;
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

INSTANTIATE_DB_TEST(DbTest);
