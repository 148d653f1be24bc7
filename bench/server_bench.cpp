// Application server: validation and import of a large return against a large ledger,
// and the browser's list of returns. On an SQLite file in a temporary folder and, when
// CNAB_BENCH_PG (or CNAB_TEST_PG) holds a connection string, on a fresh schema of that
// PostgreSQL server whose statistics were taken while its tables were empty.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/text.h"
#include "server/db/migrations.h"
#include "server/db/reference_data.h"
#include "server/db/sql.h"
#include "server/db/pool.h"
#include "server/http/answer_text.h"
#include "server/http/dispatch.h"
#include "server/service/retorno_cnab.h"

namespace {

using srv::db::Database;
using srv::db::Dialect;
using srv::db::Exec;
using srv::db::P;

// Times the server's validation and import of 100,000 rows against a million payables, and its
// list of 10,000 returns, on SQLite and on PostgreSQL. NewDatabase() makes an empty database,
// SeedWorld() adds tables and master rows, and SeedPayables() the volume. Ledger() and Returns()
// keep one seeded database per engine, built on first use and shared by later runs. The imports
// use up the ledger's payables, so they advance through it; the listings only query theirs. Main
// removes the files and schemas after the last run.
constexpr int kPayables = 1'000'000;
constexpr int kWorkingSet = 100'000;

std::string PgBase() {
  // CNAB_BENCH_PG wins when both are set, and a variable that is set but empty counts as missing.
  // An empty result means no PostgreSQL, which is what Skip() tests.
  for (const char* name : {"CNAB_BENCH_PG", "CNAB_TEST_PG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

std::filesystem::path SqliteFile(const char* name) {
  // The process id in the folder name keeps two runs at once apart, and the folder can be removed
  // whole at the end.
  return std::filesystem::temp_directory_path() / ("cnab-server-bench-" + std::to_string(getpid())) / name;
}

std::string PgSchema(const char* name) { return std::string("bench_") + name + "_" + std::to_string(getpid()); }

// How to reach the database NewDatabase made, for a pool of the server's own.
std::string Connection(bool postgres, const char* name) {
  if (!postgres) return "sqlite:" + SqliteFile(name).string();
  // The option is appended after a blank, so the base string must be in the keyword=value form.
  // The search path makes unqualified table names land in the benchmark's own schema.
  return PgBase() + " options='-c search_path=" + PgSchema(name) + "'";
}

// A new empty database: an SQLite file, or a schema of the PostgreSQL server.
std::unique_ptr<Database> NewDatabase(bool postgres, const char* name) {
  if (!postgres) {
    auto path = SqliteFile(name);
    std::filesystem::create_directories(path.parent_path());
    // SQLite keeps its write-ahead log and shared memory beside the database; left over from an
    // earlier file, they would be taken for part of the new one.
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
  } else {
    // A connection of its own on the bare base string, closed at the end of this block; the one
    // returned below is opened with the new schema on its search path.
    Database d(PgBase());
    Exec(d.session(), "DROP SCHEMA IF EXISTS " + PgSchema(name) + " CASCADE");
    Exec(d.session(), "CREATE SCHEMA " + PgSchema(name));
  }
  return std::make_unique<Database>(Connection(postgres, name));
}

// The worst case seen: statistics taken on the empty tables and never again by themselves.
void StaleStatistics(Database& db) {
  if (db.dialect() != Dialect::PostgreSQL) return;
  for (const char* t : {"BOLETPAGAR", "BAIXAPAG", "CNABPAG", "CNABBOLPAG", "ERRCNABBOLP", "AJUSTEBOLPAG"}) {
    Exec(db.session(), std::string("ANALYZE ") + t);
    // Autovacuum also refreshes statistics, so it is switched off per table. Otherwise it could
    // analyze the tables in the middle of a run and change the query plans between iterations.
    Exec(db.session(), std::string("ALTER TABLE ") + t + " SET (autovacuum_enabled = false)");
  }
}

void SeedWorld(Database& db) {
  srv::db::Migrate(db);
  srv::db::LoadReferenceData(db, CNAB_DEFAULT_DATA_DIR);
  // Has to come after the migration, which creates the tables, and before the payables are
  // inserted; later the statistics would describe full tables.
  StaleStatistics(db);
  auto& s = db.session();
  Exec(s, "INSERT INTO EMPRESA VALUES ('01', 'Empresa', '11222333000181')");
  Exec(s, "INSERT INTO FILIAL VALUES ('0001', '01', 'Matriz', '11222333000181', 45000)");
  Exec(s, "INSERT INTO CONTCORR VALUES ('001', '01', '237', '1234', '00000123456', 'Conta')");
  Exec(s, "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('ANA', 'Ana')");
  Exec(s, "INSERT INTO OPEREMPR VALUES ('ANA', '01')");
  Exec(s, "INSERT INTO FORNECEDOR VALUES ('F1', 'Fornecedor Um Ltda', 'Um', 'J', '1')");
  Exec(s, "INSERT INTO TIPOBAIXAPAG VALUES ('01', 'Boleto', 'S', 0)");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('AC', 'Acréscimo', '+')");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('DE', 'Desconto', '-')");
  Exec(s, "INSERT INTO PARAMPAG VALUES (1, 'AC', 'AC', 'AC', 'DE', 'DE', '01', NULL)");
  // The payables seeded later carry this remittance number, 0000000001, and the same bank and
  // account.
  Exec(s, "INSERT INTO REMESSA VALUES ('01', '0000000001', '237', '001', 44990, 'REM.TXT')");
}

// Numbers 1..:c as a table N(I), and I as 10 zero-filled digits, in the dialect's words.
std::string Series(const Database& db) {
  // The statement that follows must bind :c, with 1 or more: the SQLite form yields 1 before it
  // tests the limit. With :c = 3 both give 1, 2, 3.
  if (db.dialect() == Dialect::PostgreSQL) return "WITH N(I) AS (SELECT generate_series(1, CAST(:c AS INTEGER))) ";
  return "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :c) ";
}
// The expression is pasted into the SQL, so it may be a formula such as "I * 2 - :k". 42 becomes
// "0000000042". Numbers must fit in ten digits, because LPAD cuts longer ones while printf lets
// them grow.
std::string Doc(const Database& db, const char* expr) {
  if (db.dialect() == Dialect::PostgreSQL) return std::string("LPAD(CAST(") + expr + " AS TEXT), 10, '0')";
  return std::string("printf('%010d', ") + expr + ")";
}

void SeedPayables(Database& db, int count) {
  srv::db::WriteTransaction tx(db);
  // A single INSERT ... SELECT makes all the rows inside the database. Each payable is worth 100,
  // and the due dates cycle through 365 days from 45000.
  Exec(db.session(),
       "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
       " VRFINALBPAG, CDREDUCONT, CDBANCO, CDTPBAIXAPAG, NRREMESSA, IDTPBOLPAG) " +
           Series(db) + "SELECT '0001', " + Doc(db, "I") +
           ", '01', 'F1', 45000 + I % 365, 100, 100, '001', '237', '01', '0000000001', 'B' FROM N",
       {P("c", count)});
  tx.Commit();
}

nlohmann::json Field(const char* name, const char* kind, int size) { return {{"name", name}, {"kind", kind}, {"size", size}}; }

// Row i stands for file line i + 2 and payable first + i. The values in a row follow the order of
// the fields above them, so a change to one list needs the same change in the other. The amount
// paid, 100 with no surcharge or discount, equals the value SeedPayables() gives.
nlohmann::json WorkingSet(int first, int count) {
  nlohmann::json fields = nlohmann::json::array(
      {Field("CDLINHA", "string", 10), Field("DTPAGAMENTO", "datetime", 0), Field("VRPAGO", "float", 0),
       Field("VRACRESCIMO", "float", 0), Field("VRDESCONTO", "float", 0), Field("CDFILIAL", "string", 4),
       Field("NRLANBOLPAG", "string", 10), Field("IDSITUCNABP", "string", 2), Field("OCORRENCIA", "string", 100),
       Field("PSOCORR", "string", 2), Field("BOLETO", "string", 10), Field("SITUACAO", "string", 2)});
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i)
    rows.push_back({plat::Ajusta(std::to_string(i + 2), 10), 45100.0, 100.0, 0.0, 0.0, "0001",
                    plat::Ajusta(std::to_string(first + i), 10), "90", "BW", "2", "BOLETO", nullptr});
  return {{"format", "cnab-recordset"}, {"version", 1}, {"fields", fields}, {"rows", rows}};
}

// The explicit json::array calls matter: with plain braces, a row of two strings inside a list
// would be read as a key and its value, and become an object.
nlohmann::json Msg() {
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields", {Field("CDMESSAGE", "string", 50), Field("DSMESSAGE", "string", 200)}},
          {"rows", nlohmann::json::array({nlohmann::json::array(
                       {"Msg_Baixa", "Baixa realizada via importação CNAB. Retorno nº %s"})})}};
}

// Company, operator, bank and branch are those SeedWorld() inserted.
nlohmann::json Dados() {
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields", {Field("CDEMPRESA", "string", 2), Field("CDOPERADOR", "string", 12), Field("CDBANCO", "string", 3),
                      Field("DTLANCAMENTO", "datetime", 0), Field("CDFILIAL", "string", 4)}},
          {"rows", nlohmann::json::array({nlohmann::json::array({"01", "ANA", "237", 45100.5, "0001"})})}};
}

// Index 0 holds SQLite and 1 PostgreSQL. What an import settles stays settled for the rest of the
// process.
Database& Ledger(bool postgres) {
  static std::unique_ptr<Database> dbs[2];
  auto& db = dbs[postgres];
  if (!db) {
    db = NewDatabase(postgres, "ledger");
    SeedWorld(*db);
    SeedPayables(*db, kPayables);
  }
  return *db;
}

// True tells the caller to return at once. Only the PostgreSQL variant is skipped, so the SQLite
// figures can be had without a server.
bool Skip(benchmark::State& state, bool postgres) {
  if (!postgres || !PgBase().empty()) return false;
  state.SkipWithError("CNAB_BENCH_PG/CNAB_TEST_PG not set");
  return true;
}

// Each run takes the next 100,000 payables: a payable is settled once.
// Arg 0: SQLite; 1: PostgreSQL.
void BM_ValidaImporta100kOf1M(benchmark::State& state) {
  const bool postgres = state.range(0) == 1;
  if (Skip(state, postgres)) return;
  Database& db = Ledger(postgres);
  srv::RetornoCNAB svc(db, "ANA");
  int first = 1;
  double validateMs = 0, importMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = WorkingSet(first, kWorkingSet);
    // Iterations start at payables 1, 100,001, 200,001 and so on. The million payables last for
    // ten imports, which caps CNAB_BENCH_IMPORTS at 10.
    first += kWorkingSet;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    auto valid = svc.ValidaArqCNAB("01", "237", ws, nullptr, Msg());
    if (!valid["ok"].get<bool>()) {
      state.SkipWithError(valid.dump().c_str());
      // SkipWithError does not leave the loop by itself, so the break is needed before the missing
      // result is used below.
      break;
    }
    auto t1 = std::chrono::steady_clock::now();
    auto imported = svc.ImportaCNAB(valid["result"][0], valid["result"][1], Dados(), Msg());
    // A payable that was already settled or not found would make the import do less work, so a
    // partial count ends the run instead of giving a time.
    if (imported["result"]["baixados"] != kWorkingSet) {
      state.SkipWithError(("import did not settle every row: " + imported.dump().substr(0, 300)).c_str());
      break;
    }
    auto t2 = std::chrono::steady_clock::now();
    // The library times both calls as one; these sums split that time between validation and
    // import.
    validateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    importMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.SetItemsProcessed(state.iterations() * kWorkingSet);
  state.counters["validate_ms"] = validateMs / static_cast<double>(state.iterations());
  state.counters["import_ms"] = importMs / static_cast<double>(state.iterations());
}
// CNAB_BENCH_IMPORTS: how many returns of 100,000 each run imports (3 unless told).
int Imports() {
  const char* v = std::getenv("CNAB_BENCH_IMPORTS");
  // Text that is not a number reads as 0 and falls back to 3, as do zero and negative values.
  return v && std::atoi(v) > 0 ? std::atoi(v) : 3;
}
// The fixed count also keeps the library from re-entering the function to find one, which would
// start again at payable 1. Imports() runs at registration, before main, so the variable must be
// set in the environment beforehand.
BENCHMARK(BM_ValidaImporta100kOf1M)->ArgName("pg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Imports());

Database& Returns(bool postgres) {
  static std::unique_ptr<Database> dbs[2];
  auto& db = dbs[postgres];
  if (db) return *db;
  db = NewDatabase(postgres, "returns");
  SeedWorld(*db);
  // Two payables for each of the 10,000 returns inserted below.
  SeedPayables(*db, 20000);
  srv::db::WriteTransaction tx(*db);
  // I / 10 is an integer division, so ten returns share a day: numbers 10 to 19 all fall on
  // 44001.5.
  Exec(db->session(),
       "INSERT INTO CNABPAG (CDEMPRESA, NRCNABPAG, IDTIPCNABPAG, DTCNABPAG, CDOPERADOR, DSARQCNABPAG, CDBANCO) " +
           Series(*db) + "SELECT '01', " + Doc(*db, "I") +
           ", '1', 44000 + I / 10 + 0.5, 'ANA', 'RETORNO.TXT', '237' FROM N",
       {P("c", 10000)});
  for (int k = 0; k < 2; ++k)
    Exec(db->session(),
         "INSERT INTO CNABBOLPAG (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, IDSITUCNABP) " + Series(*db) +
             "SELECT '01', " + Doc(*db, "I") + ", '0001', " + Doc(*db, "I * 2 - :k") + ", '20' FROM N",
         {P("c", 10000), P("k", k)});
  tx.Commit();
  // Taken after the commit, so that the listing is planned with statistics of the full tables,
  // unlike the import on the ledger.
  Exec(db->session(), "ANALYZE");
  return *db;
}

// range(0) 0: no filter; 1: a payable filter (settlement type and value) on every return.
// range(1) 0: SQLite; 1: PostgreSQL.
// What the server does for the call: the dispatch, then the answer's text.
void BM_GetCNABPag10kReturns(benchmark::State& state) {
  const bool postgres = state.range(1) == 1;
  if (Skip(state, postgres)) return;
  // Called for its effect: the pool below connects by name to the database this creates and fills.
  Returns(postgres);
  srv::db::Pool pool(Connection(postgres, "returns"), 1);
  srv::http::Dispatcher dispatcher(pool, {});
  const srv::http::Call call{"GetCNABPag", "", "", "ANA"};
  // The filter asks for type 01 and value 50; the payables all have that type and a value of 100,
  // so 10,000 returns are expected with or without it.
  const bool all = state.range(0) == 0;
  const std::string body =
      nlohmann::json{{"args", {"01", "", 0, 0, "", "", "", "", 0, 0, all ? "" : "01", all ? 0 : 50, 0, ""}}}.dump();
  auto answer = [&] {
    srv::http::Reply reply = dispatcher.Handle(call, std::string_view(body));
    std::string text;
    srv::http::WriteAnswer(std::move(reply.body), reply.packets, text);
    return text;
  };
  // Checked once before the loop, so parsing the answer stays out of the time. The dispatcher
  // wraps the service's answer in a result of its own, hence the two levels.
  if (nlohmann::json::parse(answer())["result"]["result"]["rows"].size() != 10000) {
    state.SkipWithError("expected every return");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(answer());
}
// The same call answered as a tree, then written: the answer of a caller in process.
void BM_GetCNABPag10kReturnsAsTree(benchmark::State& state) {
  const bool postgres = state.range(1) == 1;
  if (Skip(state, postgres)) return;
  Database* db = &Returns(postgres);
  srv::RetornoCNAB svc(*db, "ANA");
  const bool all = state.range(0) == 0;
  for (auto _ : state) {
    // Declared inside the loop, so each call starts from the same values whatever the last one did
    // with its arguments.
    std::string o, f, b, t = all ? "" : "01";
    auto res = svc.GetCNABPag("01", o, 0, 0, f, b, "", "", 0, 0, t, all ? 0 : 50, 0, "");
    // Must come before WriteAnswer, which is given the tree by move.
    if (res["result"]["rows"].size() != 10000) state.SkipWithError("expected every return");
    std::string text;
    srv::http::WriteAnswer(std::move(res), text);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_GetCNABPag10kReturnsAsTree)
    ->ArgNames({"filter", "pg"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCNABPag10kReturns)
    ->ArgNames({"filter", "pg"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A million payables a database: what a run made goes with it.
void RemoveWhatTheRunMade() {
  std::error_code ec;
  // The name "x" serves only to reach the folder. The error code overload does not throw on a
  // failure, so the PostgreSQL schemas still get their turn.
  std::filesystem::remove_all(SqliteFile("x").parent_path(), ec);
  if (PgBase().empty()) return;
  try {
    Database d(PgBase());
    // These names must match the ones Ledger() and Returns() pass to NewDatabase(). IF EXISTS
    // covers a run whose filter left one of them unbuilt.
    for (const char* name : {"ledger", "returns"}) Exec(d.session(), "DROP SCHEMA IF EXISTS " + PgSchema(name) + " CASCADE");
  } catch (const std::exception&) {
    // The server is gone already: nothing of this run is left on it to drop.
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The databases held in statics are still open here, as they are destroyed only after main
  // returns.
  RemoveWhatTheRunMade();
  return 0;
}
