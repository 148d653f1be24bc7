#pragma once
// Bradesco Pag-For return files that answer the demo's open payables, so a new user has
// a file to import at once: one that pays them, one that reverses those payments.
#include <string>
#include <vector>

#include "server/db/database.h"

namespace srv::demo {

struct DemoReturnFiles {
  std::string pays;      // every open Bradesco payable paid ("BD", processing type 3)
  std::string reverses;  // the same payables reversed by the bank ("JB")
  int payables = 0;
};

// The file texts (CR LF lines) for the open payables of company "01" on Bradesco accounts.
DemoReturnFiles BradescoDemoReturns(db::Database& db, const std::string& fileDate = "");

// Writes "bradesco-demo-pagamento.txt" and "bradesco-demo-estorno.txt" into the folder;
// answers their paths.
std::vector<std::string> WriteBradescoDemoReturns(db::Database& db, const std::string& directory);

}  // namespace srv::demo
