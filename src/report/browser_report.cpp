/*
 * Builds the report of the return at the browser's current row, sending the company code and
 * return number to the server. HasSelectedReturn must hold before ReportOfSelectedReturn, which
 * relies on that row and on a set netRetornoCNAB.
 */
#include "report/browser_report.h"

#include <nlohmann/json.hpp>

#include "browser/frm_retorno_cnab.h"
#include "platform/server_result.h"
#include "report/imported_report.h"

namespace report {

bool HasSelectedReturn(Cli_pag00200::TfrmRetornoCNAB& b) {
  return b.EmpresaConfirmada() && b.cdsCnabPag.Active() && !b.cdsCnabPag.IsEmpty() &&
         b.cdsCnabPag.State() == plat::DataSetState::Browse && b.netRetornoCNAB;
}

ReturnReport ReportOfSelectedReturn(Cli_pag00200::TfrmRetornoCNAB& b) {
  std::vector<nlohmann::json> args{b.medCdEmpresa.Text(), b.cdsCnabPag.FieldByName("NRCNABPAG").AsString()};
  const nlohmann::json result = plat::CheckResultServ(b.netRetornoCNAB->Call("GetRelatorioCNAB", args), true, 0);
  return FromImported(HeaderOfReturn(b.cdsCnabPag, b.medCdEmpresa.Text(), b.edtNmEmpresa.Text()), result);
}

}  // namespace report
