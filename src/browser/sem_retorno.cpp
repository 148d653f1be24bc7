/*
 * Loads the unanswered payables for the browser's current company and sums their net amounts.
 * Atualiza runs the server call inside RunEvent, and Total then reads whatever rows the set holds.
 */
#include "browser/sem_retorno.h"

#include <nlohmann/json.hpp>

#include "browser/frm_retorno_cnab.h"
#include "platform/env/environment.h"
#include "platform/errors.h"
#include "platform/server_result.h"

namespace Cli_pag00200 {

void CarregaSemRetorno(TfrmRetornoCNAB& browser, const FiltroSemRetorno& filtro, plat::RecordSet& out) {
  std::vector<nlohmann::json> args{browser.medCdEmpresa.Text(), static_cast<double>(filtro.dias), filtro.banco,
                                   plat::DataProc(plat::FiliProc())};
  const nlohmann::json data =
      plat::CheckResultServ(browser.netRetornoCNAB->Call("GetBoletoSemRetorno", args), true, 0);
  // Reached only once CheckResultServ has returned, so a call it rejects by throwing does not
  // disturb the rows already loaded.
  out.LoadPacket(data);
}

bool TSemRetorno::Atualiza() {
  return plat::RunEvent([&] { CarregaSemRetorno(browser_, filtro, cdsSemRetorno); });
}

double TSemRetorno::Total() {
  const int f = cdsSemRetorno.FindFieldIndex("VRFINALBPAG");
  if (f < 0) return 0;
  double total = 0;
  for (int r = 0; r < cdsSemRetorno.RecordCount(); ++r) {
    const auto v = cdsSemRetorno.CellView(r, f);
    // Cells that hold no double, nulls among them, add nothing to the sum.
    if (const double* d = std::get_if<double>(&v)) total += *d;
  }
  return total;
}

const std::string& TSemRetorno::Empresa() const { return browser_.medCdEmpresa.Text(); }

}  // namespace Cli_pag00200
