#include "browser/frm_retorno_cnab.h"

#include "browser/browser_sets.h"
#include "package/module_vars.h"
#include "platform/env/environment.h"

namespace Cli_pag00200 {

TfrmRetornoCNAB::TfrmRetornoCNAB() : TfrmPadrao("frmRetornoCNAB"), netRetornoCNAB(plat::NewServerConnection()) {
  SetCaption("Retorno");
  ScreenCode = "PAG00200";
  SetHelpContext(11900200);
  netRetornoCNAB->ServerName = "PAG00200.rdmRetornoCNAB";
  netRetornoCNAB->ThrowException = false;
  netRetornoCNAB->BeforeConnect = [](plat::ServerConnection& c) {
    c.Host = plat::WebURL();
    c.Port = plat::WebPort();
  };
  tshFolhaDados.SetCaption("Retorno");
  lblEmpresa.SetCaption("Empresa");
  edtNmEmpresa.SetReadOnly(true);
  panEmpresa.Align = plat::TAlign::Top;
  dbgPadrao.Columns = {{.fieldName = "NRCNABPAG"}, {.fieldName = "DTCNABPAG"}, {.fieldName = "NMOPERADOR"},
                       {.fieldName = "DSARQCNABPAG"}};
  dtsPadrao.SetDataSet(&cdsCnabPag);
}

TfrmRetornoCNAB::~TfrmRetornoCNAB() { dtsPadrao.SetDataSet(nullptr); }

void TfrmRetornoCNAB::FormCreate() {
  TfrmPadrao::FormCreate();
  netRetornoCNAB->Open();
  const auto create = [](plat::RecordSet& set, void (*define)(plat::RecordSet&)) {
    if (set.Active()) return;
    define(set);
    set.CreateDataSet();
  };
  create(cdsCnabPag, DefineCnabPagFields);
  create(cdsBoletPagar, DefineBoletPagarFields);
  create(cdsErrCnabBolP, DefineErrCnabBolPFields);
}

void TfrmRetornoCNAB::FormActivate() {
  TfrmPadrao::FormActivate();
  Repaint();
}

void TfrmRetornoCNAB::FormClose(plat::CloseAction& action) {
  boIdCriado = false;
  netRetornoCNAB->Close();
  TfrmPadrao::FormClose(action);
}

}  // namespace Cli_pag00200
