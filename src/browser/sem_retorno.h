#pragma once
// Payables sent in remittances that no return answered within some days: the browser's
// company's list of what to chase with the bank.
#include <string>

#include "platform/controls/data_source.h"
#include "platform/controls/grid.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00200 {

class TfrmRetornoCNAB;

constexpr int kDiasSemRetornoPadrao = 3;

struct FiltroSemRetorno {
  int dias = kDiasSemRetornoPadrao;
  std::string banco;  // empty: every bank
};

// Asks the server (GetBoletoSemRetorno) for the company in the browser's company field, as
// of the branch's processing date, and loads the answer into `out`. A refused call is
// reported by CheckResultServ and leaves `out` as it was.
void CarregaSemRetorno(TfrmRetornoCNAB& browser, const FiltroSemRetorno& filtro, plat::RecordSet& out);

// The list as a window shows it: the set, its grid and the filter it was asked with.
class TSemRetorno {
 public:
  explicit TSemRetorno(TfrmRetornoCNAB& browser) : browser_(browser) {}
  FiltroSemRetorno filtro;
  plat::RecordSet cdsSemRetorno{"cdsSemRetorno"};
  plat::TDataSource dtsSemRetorno{"dtsSemRetorno", &cdsSemRetorno};
  plat::TDBGrid dbgSemRetorno{nullptr, "dbgSemRetorno", &dtsSemRetorno};

  // Asks again with `filtro`; false when the server refused (already told to the operator).
  bool Atualiza();
  double Total();  // of the net amounts listed
  const std::string& Empresa() const;

 private:
  TfrmRetornoCNAB& browser_;
};

}  // namespace Cli_pag00200
