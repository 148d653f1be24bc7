// `demo`: return files to try the import with, matching the demo database.
#include "cli/demo_command.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "cli/import_command.h"
#include "cli/read_command.h"
#include "cli/user_errors.h"
#include "server/db/database.h"
#include "server/demo/bank_demo_returns.h"
#include "server/demo/demo_returns.h"
#include "server/embedded/embedded_server.h"

namespace cli {

// Opening the embedded server is what creates missing demo data, so it has to happen before the
// returns are written from that database. Paths go to stdout and everything else to stderr, which
// lets a script collect the file names. A bad database option gives kUsage, and a later failure
// gives kRefused.
int RunDemo(const std::string& directory, const std::string& db) {
  srv::EmbeddedOptions eo;
  try {
    eo.db = db.empty() ? srv::DefaultEmbeddedDatabase() : srv::db::ConnectionFromOption(db);
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "\n";
    return kUsage;
  }
  try {
    if (const char* pw = std::getenv("CNAB_DEMO_PASSWORD")) eo.demoPassword = pw;
    srv::EmbeddedServer server(eo);  // creates the demo data when the database has none
    // The password is shown only when the server created one and the environment gave none;
    // otherwise just the database is named.
    if (!server.CreatedPassword().empty() && eo.demoPassword.empty())
      std::cerr << "Dados de demonstração criados em " << server.Database()
                << "; senha dos operadores: " << server.CreatedPassword()
                << "\nPara os próximos comandos: export CNAB_DEMO_PASSWORD='" << server.CreatedPassword() << "'\n";
    else
      std::cerr << "Base de demonstração: " << server.Database() << "\n";
    // Opened from the server's own database name, so the returns match the payables that server
    // works on.
    srv::db::Database database(server.Database());
    std::filesystem::create_directories(directory);
    for (const auto& path : srv::demo::WriteBradescoDemoReturns(database, directory)) std::cout << path << "\n";
    // If this second writer throws, the paths of the first have already been printed.
    for (const auto& path : srv::demo::WriteBankDemoReturns(database, directory)) std::cout << path << "\n";
    return kOk;
  } catch (const std::exception& e) {
    std::cerr << UserMessage(e) << "\n";
    return kRefused;
  }
}

}  // namespace cli
