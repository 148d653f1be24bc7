#pragma once
// The return browser (PAG00200): the imported returns of a company, their payables and
// the bank's occurrences. It owns the module's connection to the application server.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/controls/frm_padrao.h"
#include "platform/env/server_connection.h"
#include "platform/query/adoib_query.h"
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

  // Look-ups on the host's database; each query's rows go into the set its picker shows.
  plat::TADOIBQuery qryEmpresa, qryBanco;
  plat::RecordSet cdsEmpresa{"qryEmpresa"}, cdsBanco{"qryBanco"};
  plat::TDataSource dtsEmpresa{"dtsEmpresa", &cdsEmpresa}, dtsBanco{"dtsBanco", &cdsBanco};

  plat::TPanel panEmpresa{this, "panEmpresa"};
  plat::TLabel lblEmpresa{&panEmpresa, "lblEmpresa"};
  plat::TMaskEdit medCdEmpresa{&panEmpresa, "medCdEmpresa", "99;0; "};
  plat::TBtnPesquisa btpEmpresa{&panEmpresa, "btpEmpresa", "Empresa"};
  plat::TEdit edtNmEmpresa{&panEmpresa, "edtNmEmpresa"};
  plat::TSpeedButton sbtFiltro{&panBotoes, "sbtFiltro", "Filtrar"};
  plat::TMenuItem mnuFiltro{this, "mnuFiltro", "&Filtrar", plat::Ctrl('L')};
  plat::TMenuItem mnuBoletos{this, "mnuBoletos", "&Boletos"};

  // Record page.
  plat::TLabel lblDtCnab{&tshFormulario, "lblDtCnab"};
  plat::TMaskEdit medDtCnab{&tshFormulario, "medDtCnab"};
  plat::TLabel lblOperador{&tshFormulario, "lblOperador"};
  plat::TDBEdit dbeCdOperador{&tshFormulario, "dbeCdOperador", &dtsPadrao, "CDOPERADOR"};
  plat::TDBEdit dbeNmOperador{&tshFormulario, "dbeNmOperador", &dtsPadrao, "NMOPERADOR"};
  plat::TLabel lblArquivo{&tshFormulario, "lblArquivo"};
  plat::TDBEdit dbeArquivo{&tshFormulario, "dbeArquivo", &dtsPadrao, "DSARQCNABPAG"};
  plat::TSpeedButton btnArquivo{&tshFormulario, "btnArquivo", "Procurar arquivo"};
  plat::TLabel lblBanco{&tshFormulario, "lblBanco"};
  plat::TDBEdit dbeCdBanco{&tshFormulario, "dbeCdBanco", &dtsPadrao, "CDBANCO"};
  plat::TBtnPesquisa btnBanco{&tshFormulario, "btnBanco", "Banco"};
  plat::TDBEdit dbeNmBanco{&tshFormulario, "dbeNmBanco", &dtsPadrao, "NMBANCO"};

  // Payables page.
  plat::TTabSheet tshBoletos{&pgcPadrao, "tshBoletos", "Boletos"};
  plat::TDBGrid DBGrid2{&tshBoletos, "DBGrid2", &dtsBoletPagar};
  plat::TDBGrid DBGrid1{&tshBoletos, "DBGrid1", &dtsErrCnabBolP};

  // --- behaviour ------------------------------------------------------------------------
  void medCdEmpresaChange();
  void btpEmpresaBeforePesq();
  void btpEmpresaAfterPesq();
  void panEmpresaEnter();
  void panEmpresaExit();
  void Vd_CdEmpresa();
  void HabilitaPaginas();
  void Atualiza_Boletos();
  void mnuBoletosClick();
  // The answer of GetCNABPag (unwrapped) becomes the list: the filter dialog's last step.
  void CarregaRetornos(const nlohmann::json& packet);
  // Inscription of the company Vd_CdEmpresa found.
  const std::string& NrInsJurEmpr() const { return nrInsJurEmpr_; }
  // A company passed its checks and its returns were loaded (the panel was left).
  bool EmpresaConfirmada() const { return empresaOk_; }

  void Vd_Arquivo(bool required);
  void Vd_CdBanco(bool required);
  const std::string& CdBancCnab() const { return cdBancCnab_; }

  // The base form's handlers, given the browser's meaning.
  void sbtIncluirClick() override;
  void sbtConfirmarClick() override;
  void sbtProcurarClick() override;
  void sbtVerificarClick() override;
  void sbtFiltroClick();

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose(plat::CloseAction& action) override;
  void dtsPadraoStateChange() override;
  void pgcPadraoChange() override;
  void mnuFormularioClick() override;

 private:
  void ShowPage(plat::TTabSheet& page);
  void cdsCnabPagAfterScroll();
  void cdsBoletPagarAfterScroll();
  void CarregaOcorrencias();
  void cdsCnabPagAfterInsert();
  void btnArquivoClick();
  void btnBancoBeforePesq();
  void btnBancoAfterPesq();
  void DBGrid2DrawColumnCell(const plat::TColumn& column, plat::CellStyle& style);
  void SetRecordFieldsEnabled(bool on);

  std::string nrInsJurEmpr_;
  std::string cdBancCnab_;  // CNAB code of the bank of the record page's look-up
  bool empresaOk_ = false;
  bool loadingBoletos_ = false;
};

}  // namespace Cli_pag00200
