#include "import/reader_dispatch.h"

#include <map>

namespace Cli_pag00202 {

namespace {
std::map<std::string, Reader>& Registry() {
  static std::map<std::string, Reader> readers;
  return readers;
}
}  // namespace

std::string ReaderNameFor(const ReaderChoice& c) {
  const std::string& code = c.cnabCode;
  if (code == "237") return c.padraoCnabPag == "2" ? "Retorno_Bradesco_MultiPag" : "Retorno_Bradesco";
  if (code == "341") return c.padraoCnabPag == "2" ? "Retorno_Itau_Risco" : "Retorno_Itau";
  if (code == "399") return c.layoutCnab == "240" ? "Retorno_HSBC" : "Retorno_HSBC_266";
  static const std::map<std::string, std::string> plain = {
      {"422", "Retorno_Safra"},    {"151", "Retorno_NossaCaixa"},     {"033", "Retorno_Santander"},
      {"479", "Retorno_Boston"},   {"001", "Retorno_Brasil"},         {"104", "Retorno_CaixaEconomica"},
      {"041", "Retorno_Banrisul"}, {"021", "Retorno_Banestes"},       {"389", "Retorno_Mercantil"},
      {"453", "Retorno_Rural"},    {"749", "Retorno_Rural"},          {"748", "Retorno_Sicredi"},
      {"756", "Retorno_Sicoob"},
  };
  auto it = plain.find(code);
  return it == plain.end() ? std::string() : it->second;
}

Reader ReaderFor(const ReaderChoice& choice) {
  std::string name = ReaderNameFor(choice);
  if (name.empty()) return {};
  auto it = Registry().find(name);
  return it == Registry().end() ? Reader() : it->second;
}

void RegisterReader(const std::string& name, Reader reader) { Registry()[name] = std::move(reader); }

}  // namespace Cli_pag00202
