/*
 * Runs the platform's lookup queries against a seeded database and checks the rewriting of their
 * SQL for SQLite. Each fixture test builds a TADOIBQuery from a lookup text, sets its parameters
 * by name, opens it and compares one column or the row count with the seed. A query object is used
 * several times over, so a test changes a parameter and opens again instead of building a new
 * query.
 */
#include <gtest/gtest.h>

#include "platform/query/adoib_query.h"
#include "platform/query/lookup_queries.h"
#include "seed.h"
#include "test_db.h"

using namespace srvtest;
using plat::TADOIBQuery;

namespace {

TEST(TADOIBQuery, SQLiteRewriteKeepsParametersBound) {
  // PARAM(...) turns into a subquery that still names :P_CDEMPRESA, so the value stays bound and
  // is not pasted into the text. NVL becomes COALESCE and the line breaks are kept.
  EXPECT_EQ(TADOIBQuery::ForSQLite("FROM\n   EMPRESA,\n   PARAM(:P_CDEMPRESA)P1\nWHERE\n   CDEMPRESA = NVL(P1.PARAM, CDEMPRESA)"),
            "FROM\n   EMPRESA,\n   (SELECT :P_CDEMPRESA AS PARAM) P1\nWHERE\n   CDEMPRESA = COALESCE(P1.PARAM, CDEMPRESA)");
}

class LookUp : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    if (IsSkipped()) return;
    Seed(db());
  }
  // Opens the query on each call, so parameters set since the last call take effect. No rows gives
  // an empty vector.
  std::vector<std::string> Column(TADOIBQuery& q, const char* field) {
    std::vector<std::string> out;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName(field).AsString());
    return out;
  }
};

TEST_P(LookUp, ANullParameterSelectsAllAndAValueOne) {
  TADOIBQuery emp(db().session(), plat::lookup::Empresa());
  // With a null parameter, a condition like CDEMPRESA = COALESCE(P1.PARAM, CDEMPRESA) compares the
  // column with itself, so both companies come back.
  emp.ParamByName("P_CDEMPRESA").Clear();
  EXPECT_EQ(Column(emp, "CDEMPRESA"), (std::vector<std::string>{"01", "02"}));
  emp.ParamByName("P_CDEMPRESA").SetAsString("02");
  EXPECT_EQ(Column(emp, "NMEMPRESA"), std::vector<std::string>{"Beta Indústria S.A."});
  // The quotes are part of the value and no company has such a code. Pasted into the SQL, the OR
  // would select all rows.
  emp.ParamByName("P_CDEMPRESA").SetAsString("01' OR '1'='1");
  emp.Open();
  EXPECT_TRUE(emp.IsEmpty());
  EXPECT_THROW(emp.ParamByName("P_CDBANCO"), plat::EQueryError);

  for (auto texts : {plat::lookup::BancoBrowser(), plat::lookup::BancoImportacao()}) {
    TADOIBQuery banco(db().session(), texts);
    banco.ParamByName("P_CDBANCO").SetAsString("237");
    EXPECT_EQ(Column(banco, "CDBANCCNAB"), std::vector<std::string>{"237"});
    banco.ParamByName("P_CDBANCO").Clear();
    banco.Open();
    EXPECT_GT(banco.RecordCount(), 40u);
  }
}

TEST_P(LookUp, ReaderAndFilterLookUps) {
  TADOIBQuery fili(db().session(), plat::lookup::EmprRelacFili());
  fili.ParamByName("P_CDEMPRESA").SetAsString("01");
  fili.ParamByName("P_NRINSJURFILI").SetAsString("11222333000181");
  EXPECT_EQ(Column(fili, "CDFILIAL"), std::vector<std::string>{"0001"});
  // The same registration number under company 02 finds nothing: both parameters must match.
  fili.ParamByName("P_CDEMPRESA").SetAsString("02");
  fili.Open();
  EXPECT_TRUE(fili.IsEmpty());

  TADOIBQuery ag(db().session(), plat::lookup::AgenciaBanestes());
  ag.ParamByName("P_CDBANCO").SetAsString("237");
  ag.ParamByName("P_CDCONTCORR").SetAsString("00000123456");
  EXPECT_EQ(Column(ag, "CDAGENCIA"), std::vector<std::string>{"1234"});

  TADOIBQuery tipos(db().session(), plat::lookup::FormaPag());
  tipos.Open();
  ASSERT_FALSE(tipos.IsEmpty());
  EXPECT_EQ(tipos.FieldByName("NMTPBAIXAPAG").AsString(), "Boleto Bancário (CNAB)");
  EXPECT_DOUBLE_EQ(tipos.FieldByName("VRMAXDOCCNAB").AsFloat(), 0.0);
  EXPECT_THROW(tipos.FieldByName("NADA"), plat::EQueryError);

  TADOIBQuery forn(db().session(), plat::lookup::Fornecedor());
  EXPECT_EQ(Column(forn, "NMRAZSOCFORN"), (std::vector<std::string>{"Papelaria Central Ltda", "Transportes Rápidos ME"}));
  TADOIBQuery oper(db().session(), plat::lookup::Operador());
  EXPECT_EQ(Column(oper, "CDOPERADOR"), (std::vector<std::string>{"ANA", "BETO"}));
}

INSTANTIATE_DB_TEST(LookUp);

}  // namespace
