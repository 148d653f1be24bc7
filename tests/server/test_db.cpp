/*
 * Makes the database a fixture test runs on and removes the SQLite one afterwards. SetUp picks the
 * backend from the test parameter, lets NewDatabase create and migrate a database, and opens its
 * own connection from the returned string. A PostgreSQL run without CNAB_TEST_PG is skipped before
 * db_ is set.
 */
#include "test_db.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <unistd.h>

#include "server/db/migrations.h"
#include "server/db/sql.h"

namespace srvtest {

namespace {
// Each test process makes its own schemas on a server the runs share and keep: a short random
// number met an earlier test's schema now and then ("already exists").
std::string RandomSuffix() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  const unsigned long long r = (static_cast<unsigned long long>(rd()) << 32) | rd();
  // The counter keeps names apart within a process, the process id and random number between
  // processes.
  return std::to_string(::getpid()) + "_" + std::to_string(r) + "_" + std::to_string(++counter);
}
}  // namespace

std::string PgConnection() {
  const char* env = std::getenv("CNAB_TEST_PG");
  return env ? env : "";
}

std::string NewDatabase(Backend kind) {
  if (kind == Backend::SQLite) {
    auto dir = std::filesystem::temp_directory_path() / ("cnab-srv-test-" + RandomSuffix());
    std::filesystem::create_directories(dir);
    std::string conn = "sqlite:" + (dir / "cnab.db").string();
    srv::db::Database d(conn);
    srv::db::Migrate(d);
    return conn;
  }
  std::string base = PgConnection();
  std::string schema = "t_" + RandomSuffix();
  {
    srv::db::Database d(base);
    // This connection has no search_path yet; it closes with the scope, and Migrate runs on one
    // that starts in the new schema.
    srv::db::Exec(d.session(), "CREATE SCHEMA " + schema);
  }
  std::string conn = base + " options='-c search_path=" + schema + "'";
  srv::db::Database d(conn);
  srv::db::Migrate(d);
  return conn;
}

void DbFixture::SetUp() {
  if (GetParam() == Backend::PostgreSQL && PgConnection().empty())
    GTEST_SKIP() << "CNAB_TEST_PG não definido: sem servidor PostgreSQL de teste";
  conn_ = NewDatabase(GetParam());
  if (GetParam() == Backend::SQLite)
    dir_ = std::filesystem::path(srv::db::ParseConnection(conn_).backendArg).parent_path().string();
  db_ = std::make_unique<srv::db::Database>(conn_);
}

DbFixture::~DbFixture() {
  // The connection closes before its file is deleted; with PostgreSQL dir_ stays empty and nothing
  // is removed from disk.
  db_.reset();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace srvtest
