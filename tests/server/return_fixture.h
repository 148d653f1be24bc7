/*
 * Gives its test classes a freshly seeded database and the two steps of a return, both taken as
 * ANA. Validate answers the rows with the server's verdict, and ImportRows takes that answer,
 * changed or not, and books it. Each step builds its own service, so what passes from one to the
 * other is the packet and the database.
 */
#pragma once
// The seeded world with company 01's operator ANA validating and importing Bradesco returns.
#include <string>
#include <vector>

#include "seed.h"
#include "server/service/retorno_cnab.h"
#include "test_db.h"

namespace srvtest {

class ReturnFixture : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    // Without this check a skipped test would go on to seed a database that was never opened.
    if (IsSkipped()) return;
    Seed(db());
  }
  nlohmann::json Validate(const std::vector<RetRow>& rows, const std::string& banco = "237") {
    srv::RetornoCNAB svc(db(), "ANA");
    return Validated(svc.ValidaArqCNAB("01", banco, RetornoPacket(rows), nullptr, MsgPacket()));
  }
  nlohmann::json ImportRows(const nlohmann::json& validated, const std::string& banco = "237") {
    srv::RetornoCNAB svc(db(), "ANA");
    return svc.ImportaCNAB(validated, nullptr, DadosPacket("01", "ANA", banco), MsgPacket());
  }
  long long Baixas() { return Count(db(), "SELECT COUNT(*) FROM BAIXAPAG WHERE IDESTORNADA = 'N'"); }
};

}  // namespace srvtest
