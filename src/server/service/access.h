#pragma once
// The rule of AcessoOperEmpresa on the server: an active operator may use the companies
// linked to it in OPEREMPR, and no other.
#include <string>

#include "server/db/database.h"

namespace srv {

bool AcessoOperEmpresa(db::Database& db, const std::string& operador, const std::string& empresa);
// Throws AccessDenied when the rule says no.
void RequireCompany(db::Database& db, const std::string& operador, const std::string& empresa);

}  // namespace srv
