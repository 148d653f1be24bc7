// pag00200-server: the application server PAG00200.rdmRetornoCNAB.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "cli/pt_formatter.h"
#include "server/db/migrations.h"
#include "server/db/pool.h"
#include "server/db/reference_data.h"
#include "server/demo/demo_data.h"
#include "server/embedded/data_dir.h"
#include "server/http/server.h"

namespace {
// The handler only raises the flag: stopping the server is not safe inside a signal.
std::atomic<bool> stopRequested{false};
extern "C" void OnSignal(int) { stopRequested = true; }
}  // namespace

// Startup runs in a fixed order: options, database preparation, pool, server, port, signal
// handlers, then the serving thread, while this thread polls the stop flag. The exit code is 0
// after a stop or --init-only and 1 when an exception is caught here.
int main(int argc, char** argv) {
  CLI::App app{"Servidor de aplicação PAG00200.rdmRetornoCNAB (retorno CNAB de contas a pagar)", "pag00200-server"};
  std::string dbConn = "sqlite:pag00200.db", dataDir;
  srv::http::ServerConfig cfg;
  bool initDemo = false, initOnly = false;
  double tokenHours = 8;
  // The option defaults come from ServerConfig, turned from bytes into MB by the shift: 268435456
  // >> 20 is 256.
  std::size_t maxBodyMb = cfg.maxBodyBytes >> 20, maxBodyTotalMb = cfg.maxBodyTotalBytes >> 20, connections = 8;
  app.add_option("--db", dbConn, "Banco de dados: sqlite:ARQUIVO (um arquivo novo é criado legível só pelo dono, 0600) ou postgresql://...")->capture_default_str();
  app.add_option("--listen", cfg.host, "Endereço em que o servidor escuta")->capture_default_str();
  app.add_option("--port", cfg.port, "Porta (0: qualquer uma livre)")->capture_default_str();
  app.add_option("--tls-cert", cfg.tlsCert, "Certificado TLS (PEM); com --tls-key, serve HTTPS");
  app.add_option("--tls-key", cfg.tlsKey, "Chave privada TLS (PEM)");
  app.add_option("--token-hours", tokenHours, "Validade de uma sessão, em horas")->capture_default_str();
  app.add_option("--data-dir", dataDir,
                 "Pasta dos dados de referência (CSV); padrão: data/ ao lado do programa, ou a do código-fonte");
  app.add_option("--max-body-mb", maxBodyMb, "Tamanho máximo de uma requisição, em MB")->capture_default_str();
  app.add_option("--max-body-total-mb", maxBodyTotalMb,
                 "Tamanho máximo das requisições recebidas ao mesmo tempo, em MB")
      ->capture_default_str();
  app.add_option("--max-rows", cfg.dispatch.limits.maxRowsOut, "Registros máximos de uma consulta")->capture_default_str();
  app.add_option("--threads", cfg.threads, "Requisições atendidas ao mesmo tempo")->capture_default_str();
  app.add_option("--db-connections", connections, "Conexões com o banco de dados")->capture_default_str();
  app.add_flag("--init-demo", initDemo,
               "Cria os dados de demonstração (senha dos operadores: CNAB_DEMO_PASSWORD, ou gerada e mostrada uma vez)");
  app.add_flag("--init-only", initOnly, "Prepara o banco de dados e sai");
  cli::UsePortuguese(app);
  if (auto code = cli::ParseArguments(app, argc, argv)) return *code;

  try {
    dbConn = srv::db::ConnectionFromOption(dbConn);
    {
      // This connection closes at the end of the block, before the pool exists. The schema is
      // migrated first, since the loads below need its tables.
      srv::db::Database db(dbConn);
      srv::db::Migrate(db);
      srv::db::LoadReferenceData(db, srv::FindDataDir(dataDir));
      if (initDemo) {
        srv::demo::DemoOptions opt;
        // With the variable unset the password stays as DemoOptions has it; if it is empty when
        // new data were created, the message shows res.password.
        if (const char* pw = std::getenv("CNAB_DEMO_PASSWORD")) opt.password = pw;
        auto res = srv::demo::InitDemo(db, opt);
        if (!res.created)
          std::cout << "Dados de demonstração já existem; nada foi alterado." << std::endl;
        else if (opt.password.empty())
          std::cout << "Dados de demonstração criados. Operadores DEMO e FINANCEIRO, senha: " << res.password
                    << " (anote: ela não será mostrada de novo)" << std::endl;
        else
          std::cout << "Dados de demonstração criados. Operadores DEMO e FINANCEIRO, senha de CNAB_DEMO_PASSWORD."
                    << std::endl;
      }
    }
    if (initOnly) return 0;

    cfg.maxBodyBytes = maxBodyMb * 1024 * 1024;
    // The total is raised to at least one request's limit: 600 MB per request with a total of 512
    // gives 600 for both.
    cfg.maxBodyTotalBytes = std::max(maxBodyTotalMb, maxBodyMb) * 1024 * 1024;
    // Only warns, and the start goes on. The certificate alone is tested because the Server
    // constructor throws when just one of certificate and key is set.
    if (!srv::http::IsLoopback(cfg.host) && cfg.tlsCert.empty())
      std::cerr << "AVISO: o servidor escuta em " << cfg.host
                << " sem TLS: senhas, sessões e dados financeiros trafegam sem criptografia pela rede."
                   " Use --tls-cert e --tls-key, ou escute só em 127.0.0.1."
                << std::endl;
    // Fractions of an hour count: 0.5 becomes 1800 seconds. The server takes cfg by value, so its
    // settings must be in place before it is built.
    cfg.dispatch.tokenLifetimeSeconds = static_cast<long long>(tokenHours * 3600);
    // Declared before the server, and so destroyed after it, because the dispatcher keeps a
    // reference to the pool.
    srv::db::Pool pool(dbConn, connections);
    srv::http::Server server(pool, cfg);
    // Binding on this thread lets a port that cannot be opened throw into the catch below.
    int port = server.Bind();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "PAG00200.rdmRetornoCNAB escutando em " << cfg.host << ":" << port << std::endl;
    std::atomic<bool> done{false};
    std::thread serving([&] {
      server.Run();
      done = true;
    });
    // Asked again until it ends: a stop that comes before the server listens is lost.
    while (!done) {
      if (stopRequested) server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Destroying a std::thread that is still joinable ends the program, and this one uses server
    // and done by reference, so it is joined before they go away.
    serving.join();
  } catch (const std::exception& e) {
    // On stderr, where a failed start is looked for (the log goes to stdout).
    std::cerr << "pag00200-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
