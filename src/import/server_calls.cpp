// The dialog's calls of the application server, through the browser's connection.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "package/module_vars.h"
#include "platform/server_result.h"

namespace Cli_pag00202 {

plat::ServerConnection& TfrmImportaCNAB::Net() {
  auto* browser = Cli_pag00200::frmRetornoCNAB;
  if (!browser || !browser->netRetornoCNAB) throw std::logic_error("import dialog opened without the browser's connection");
  return *browser->netRetornoCNAB;
}

nlohmann::json TfrmImportaCNAB::CallWrapped(const std::string& method, std::vector<nlohmann::json> args) {
  return plat::CheckResultServ(Net().Call(method, args), true, 0);
}

nlohmann::json TfrmImportaCNAB::CallPlain(const std::string& method, std::vector<nlohmann::json> args) {
  nlohmann::json answer = Net().Call(method, args);
  // A plain method the server could not run answers a wrapped failure: report it so.
  if (answer.is_object() && answer.contains("ok")) return plat::CheckResultServ(answer, true, 0);
  return answer;
}

}  // namespace Cli_pag00202
