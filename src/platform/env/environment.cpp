/*
 * Keeps one Environment for the whole process, created with its defaults on first use, and answers
 * the host's login data from it.
 */
#include "platform/env/environment.h"

namespace plat {

namespace {
Environment& Env() {
  static Environment env;
  return env;
}
}  // namespace

const Environment& CurrentEnvironment() { return Env(); }
// Assigns into the same object, so references handed out earlier now show the new values.
void SetEnvironment(Environment env) { Env() = std::move(env); }

const std::string& Operador() { return Env().operador; }
const std::string& NomeOperador() { return Env().nomeOperador; }
const std::string& FiliProc() { return Env().filiProc; }

TDateTime DataProc(const std::string& filial) {
  // Looked up with find, so asking for an unknown branch adds no entry.
  auto it = Env().dataProc.find(filial);
  return it == Env().dataProc.end() ? 0 : it->second;
}

const std::string& WebURL() { return Env().webURL; }
int WebPort() { return Env().webPort; }

bool AcessoOperEmpresa(const std::string& operador, const std::string& empresa) {
  const auto& check = Env().acessoOperEmpresa;
  return check && check(operador, empresa);
}

}  // namespace plat
