#pragma once
// The logged-in environment the host supplies: operator, branch and its processing date,
// the application server's address, the operator's access to companies.
#include <functional>
#include <map>
#include <string>

#include "platform/datetime.h"

namespace plat {

struct Environment {
  std::string operador;       // operator code
  std::string nomeOperador;   // operator name
  std::string filiProc;       // current branch
  std::map<std::string, TDateTime> dataProc;  // processing date of each branch
  std::string webURL = "127.0.0.1";
  int webPort = 0;
  // Whether the operator may use the company; the host answers from its database. With
  // no answer installed nobody may use any company.
  std::function<bool(const std::string& operador, const std::string& empresa)> acessoOperEmpresa;
};

const Environment& CurrentEnvironment();
void SetEnvironment(Environment env);

// The house library's calls.
const std::string& Operador();
const std::string& NomeOperador();
const std::string& FiliProc();
// Processing date of the branch; 0 when the host gave none.
TDateTime DataProc(const std::string& filial);
const std::string& WebURL();
int WebPort();
bool AcessoOperEmpresa(const std::string& operador, const std::string& empresa);

}  // namespace plat
