#pragma once
// A realistic data set to try the module with: companies with branches, the banks of the
// eighteen readers with accounts, suppliers, settlement and adjustment types, parameters,
// operators with their companies, and payables sent in remittances.
#include <string>
#include <vector>

#include "server/auth/auth.h"
#include "server/db/database.h"

namespace srv::demo {

struct DemoOptions {
  std::string password;  // empty: one is generated
  int payablesPerBank = 12;
  auth::HashCost cost = auth::HashCost::Interactive;
};

struct DemoResult {
  bool created = false;      // false: the data set was there already
  std::string password;      // of every demo operator, when created
  std::vector<std::string> operators;
};

// Needs the reference data loaded (banks). One transaction; does nothing when company
// "01" exists.
DemoResult InitDemo(db::Database& db, const DemoOptions& options);

// The open payables of the demo, for a generator of matching return files.
struct DemoPayable {
  std::string empresa, filial, documento, cdBanco, cdBancCnab, agencia, conta, codBarras, refEmpresa, fornecedor;
  double vencimento = 0, valor = 0;
};
std::vector<DemoPayable> ListDemoPayables(db::Database& db);

}  // namespace srv::demo
