#pragma once
// Fixture that runs a test on a fresh, migrated SQLite file and, when CNAB_TEST_PG holds a
// connection string, on a fresh schema of that PostgreSQL server.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/db/database.h"

namespace srvtest {

enum class Backend { SQLite, PostgreSQL };

// The PostgreSQL connection string of the test server, or empty.
std::string PgConnection();
// A new empty database of the kind, migrated; its connection string (with search_path for
// PostgreSQL, so every connection of one test sees the same schema).
std::string NewDatabase(Backend kind);

class DbFixture : public ::testing::TestWithParam<Backend> {
 protected:
  ~DbFixture() override;  // after the derived fixture closed its connections: removes the file
  void SetUp() override;
  srv::db::Database& db() { return *db_; }
  const std::string& connection() const { return conn_; }

 private:
  std::string conn_, dir_;
  std::unique_ptr<srv::db::Database> db_;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace srvtest

#define INSTANTIATE_DB_TEST(suite)                                                                  \
  INSTANTIATE_TEST_SUITE_P(Db, suite, ::testing::Values(srvtest::Backend::SQLite, srvtest::Backend::PostgreSQL), \
                           srvtest::BackendName)
