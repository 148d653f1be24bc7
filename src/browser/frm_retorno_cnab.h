#pragma once
// The return browser (PAG00200): the imported returns of a company, their payables and
// the bank's occurrences. It owns the module's connection to the application server.
#include <memory>

#include "platform/controls/frm_padrao.h"
#include "platform/env/server_connection.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00200 {

class TfrmRetornoCNAB : public plat::TfrmPadrao {
 public:
  TfrmRetornoCNAB();
  ~TfrmRetornoCNAB() override;

  std::unique_ptr<plat::ServerConnection> netRetornoCNAB;
  plat::RecordSet cdsCnabPag{"cdsCnabPag"};
  plat::RecordSet cdsBoletPagar{"cdsBoletPagar"};
  plat::RecordSet cdsErrCnabBolP{"cdsErrCnabBolP"};
  plat::TDataSource dtsBoletPagar{"dtsBoletPagar", &cdsBoletPagar};
  plat::TDataSource dtsErrCnabBolP{"dtsErrCnabBolP", &cdsErrCnabBolP};

  plat::TPanel panEmpresa{this, "panEmpresa"};
  plat::TLabel lblEmpresa{&panEmpresa, "lblEmpresa"};
  plat::TMaskEdit medCdEmpresa{&panEmpresa, "medCdEmpresa", "99;0; "};
  plat::TBtnPesquisa btpEmpresa{&panEmpresa, "btpEmpresa", "Empresa"};
  plat::TEdit edtNmEmpresa{&panEmpresa, "edtNmEmpresa"};
  plat::TSpeedButton sbtFiltro{&panBotoes, "sbtFiltro", "Filtrar"};
  plat::TMenuItem mnuFiltro{this, "mnuFiltro", "&Filtrar", plat::Ctrl('L')};
  plat::TMenuItem mnuBoletos{this, "mnuBoletos", "&Boletos"};
  plat::TTabSheet tshBoletos{&pgcPadrao, "tshBoletos", "Boletos"};
  plat::TDBGrid DBGrid2{&tshBoletos, "DBGrid2", &dtsBoletPagar};
  plat::TDBGrid DBGrid1{&tshBoletos, "DBGrid1", &dtsErrCnabBolP};

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose(plat::CloseAction& action) override;
};

}  // namespace Cli_pag00200
