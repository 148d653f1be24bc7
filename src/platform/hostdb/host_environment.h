#pragma once
// The logged-in environment as the host builds it from its database after the server
// accepted the operator: the operator's name (OPERADOR), the processing date of every
// branch (FILIAL), company access (OPEREMPR, asked on each call through dtmDBGeral).
#include <stdexcept>
#include <string>

#include "platform/env/environment.h"

namespace plat {

class TDataModule;

class EHostLogin : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws EHostLogin when the operator or the branch is not in the database.
Environment LoadEnvironment(TDataModule& db, const std::string& operador, const std::string& filial,
                            const std::string& webURL, int webPort);

// OPEREMPR through the installed dtmDBGeral; false without one.
bool AcessoOperEmpresaDB(const std::string& operador, const std::string& empresa);

}  // namespace plat
