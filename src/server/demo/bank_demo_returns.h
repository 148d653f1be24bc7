#pragma once
// A payment return of each bank whose reader is built, besides Bradesco Pag-For's, that
// pays the demo's open payables at that bank as its reader reads a paid payment.
#include <string>
#include <vector>

#include "server/db/database.h"

namespace srv::demo {

struct BankDemoReturn {
  std::string file;     // "itau-demo-pagamento.txt"
  std::string empresa;  // the company whose account it answers
  std::string banco;    // CNAB code of the bank
  int payables = 0;
  std::string text;     // CR LF lines
};

// One per bank with open payables; BankBoston has none (see the source).
std::vector<BankDemoReturn> BankDemoReturns(db::Database& db);

// Writes them into the folder; answers their paths.
std::vector<std::string> WriteBankDemoReturns(db::Database& db, const std::string& directory);

}  // namespace srv::demo
