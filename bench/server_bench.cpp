// Application server: validation and import of a large return against a large ledger,
// and the browser's list of returns. SQLite file in a temporary folder.
#include <chrono>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "platform/text.h"
#include "server/db/migrations.h"
#include "server/db/reference_data.h"
#include "server/db/reusable.h"
#include "server/db/sql.h"
#include "server/service/retorno_cnab.h"

namespace {

using srv::db::Database;
using srv::db::Exec;
using srv::db::P;

constexpr int kPayables = 1'000'000;
constexpr int kWorkingSet = 100'000;

std::string TempDb(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / "cnab-server-bench";
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
  return "sqlite:" + path.string();
}

void SeedWorld(Database& db) {
  srv::db::Migrate(db);
  srv::db::LoadReferenceData(db, CNAB_DEFAULT_DATA_DIR);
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
  Exec(s, "INSERT INTO REMESSA VALUES ('01', '0000000001', '237', '001', 44990, 'REM.TXT')");
}

void SeedPayables(Database& db, int count) {
  srv::db::WriteTransaction tx(db);
  using K = srv::db::Reusable::Kind;
  srv::db::Reusable ins(db.session(),
                        "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
                        " VRFINALBPAG, CDREDUCONT, CDBANCO, CDTPBAIXAPAG, NRREMESSA, IDTPBOLPAG)"
                        " VALUES ('0001', :d, '01', 'F1', :v, 100, 100, '001', '237', '01', '0000000001', 'B')",
                        {{"d", K::Text}, {"v", K::Number}});
  for (int i = 1; i <= count; ++i) {
    ins.Text(0, plat::Ajusta(std::to_string(i), 10));
    ins.Number(1, 45000 + i % 365);
    ins.Run();
  }
  tx.Commit();
}

nlohmann::json Field(const char* name, const char* kind, int size) { return {{"name", name}, {"kind", kind}, {"size", size}}; }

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

nlohmann::json Msg() {
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields", {Field("CDMESSAGE", "string", 50), Field("DSMESSAGE", "string", 200)}},
          {"rows", nlohmann::json::array({nlohmann::json::array(
                       {"Msg_Baixa", "Baixa realizada via importação CNAB. Retorno nº %s"})})}};
}

nlohmann::json Dados() {
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields", {Field("CDEMPRESA", "string", 2), Field("CDOPERADOR", "string", 12), Field("CDBANCO", "string", 3),
                      Field("DTLANCAMENTO", "datetime", 0), Field("CDFILIAL", "string", 4)}},
          {"rows", nlohmann::json::array({nlohmann::json::array({"01", "ANA", "237", 45100.5, "0001"})})}};
}

Database& Ledger() {
  static Database* db = [] {
    auto* d = new Database(TempDb("ledger.db"));
    SeedWorld(*d);
    SeedPayables(*d, kPayables);
    return d;
  }();
  return *db;
}

// Each run takes the next 100,000 payables: a payable is settled once.
void BM_ValidaImporta100kOf1M(benchmark::State& state) {
  Database& db = Ledger();
  srv::RetornoCNAB svc(db, "ANA");
  int first = 1;
  double validateMs = 0, importMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = WorkingSet(first, kWorkingSet);
    first += kWorkingSet;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    auto valid = svc.ValidaArqCNAB("01", "237", ws, nullptr, Msg());
    if (!valid["ok"].get<bool>()) {
      state.SkipWithError(valid.dump().c_str());
      break;
    }
    auto t1 = std::chrono::steady_clock::now();
    auto imported = svc.ImportaCNAB(valid["result"][0], valid["result"][1], Dados(), Msg());
    if (imported["result"]["baixados"] != kWorkingSet) {
      state.SkipWithError(("import did not settle every row: " + imported.dump().substr(0, 300)).c_str());
      break;
    }
    auto t2 = std::chrono::steady_clock::now();
    validateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    importMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.SetItemsProcessed(state.iterations() * kWorkingSet);
  state.counters["validate_ms"] = validateMs / static_cast<double>(state.iterations());
  state.counters["import_ms"] = importMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ValidaImporta100kOf1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetCNABPag10kReturns(benchmark::State& state) {
  static Database* db = [] {
    auto* d = new Database(TempDb("returns.db"));
    SeedWorld(*d);
    SeedPayables(*d, 20000);
    srv::db::WriteTransaction tx(*d);
    using K = srv::db::Reusable::Kind;
    srv::db::Reusable ret(d->session(),
                          "INSERT INTO CNABPAG (CDEMPRESA, NRCNABPAG, IDTIPCNABPAG, DTCNABPAG, CDOPERADOR, DSARQCNABPAG,"
                          " CDBANCO) VALUES ('01', :n, '1', :d, 'ANA', 'RETORNO.TXT', '237')",
                          {{"n", K::Text}, {"d", K::Number}});
    srv::db::Reusable link(d->session(),
                           "INSERT INTO CNABBOLPAG (CDEMPRESA, NRCNABPAG, CDFILIAL, NRLANBOLPAG, IDSITUCNABP)"
                           " VALUES ('01', :n, '0001', :b, '20')",
                           {{"n", K::Text}, {"b", K::Text}});
    for (int i = 1; i <= 10000; ++i) {
      std::string nr = plat::Ajusta(std::to_string(i), 10);
      ret.Text(0, nr);
      ret.Number(1, 44000 + i / 10 + 0.5);
      ret.Run();
      for (int k = 0; k < 2; ++k) {
        link.Text(0, nr);
        link.Text(1, plat::Ajusta(std::to_string(i * 2 - k), 10));
        link.Run();
      }
    }
    tx.Commit();
    return d;
  }();
  srv::RetornoCNAB svc(*db, "ANA");
  const bool all = state.range(0) == 0;
  for (auto _ : state) {
    std::string o, f, b, t = all ? "" : "01";
    auto res = svc.GetCNABPag("01", o, 0, 0, f, b, "", "", 0, 0, t, all ? 0 : 50, 0, "");
    benchmark::DoNotOptimize(res);
    if (res["result"]["rows"].size() != 10000) state.SkipWithError("expected every return");
  }
}
// 0: no filter; 1: a payable filter (settlement type and value) on every return.
BENCHMARK(BM_GetCNABPag10kReturns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
