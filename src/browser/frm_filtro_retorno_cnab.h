#pragma once
// The browser's filter dialog (PAG00201): which returns, and which of their payables, the
// browser lists. The confirmed filter lives in Filtro for as long as the package does.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/controls/btn_pesquisa.h"
#include "platform/controls/data_source.h"
#include "platform/controls/edits.h"
#include "platform/controls/frm_filtro_padrao.h"
#include "platform/controls/menu.h"
#include "platform/controls/pages.h"
#include "platform/datetime.h"
#include "platform/query/adoib_query.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00201 {

// A group of codes: all of them, or those of the picker's list.
struct TSELECAO {
  bool Todos = true;
  std::string Lista;
  bool operator==(const TSELECAO&) const = default;
};
using TOPERADOR = TSELECAO;
using TFORNECEDOR = TSELECAO;
using TBANCBENE = TSELECAO;
using TTPBAIXA = TSELECAO;

struct TDOCUMENTO {
  std::string NrIni, NrFin;
  bool operator==(const TDOCUMENTO&) const = default;
};

// Dates and values of 0 stand for an empty field.
struct TFILTRO {
  plat::TDateTime DtRetIni = 0, DtRetFin = 0;
  TOPERADOR SelOperador;
  TFORNECEDOR SelFornecedor;
  TBANCBENE SelBancBene;
  TDOCUMENTO Documento;
  plat::TDateTime DtVencIni = 0, DtVencFin = 0;
  TTPBAIXA SelTpBaixa;
  double VrLiqIni = 0, VrLiqFin = 0;
  bool operator==(const TFILTRO&) const = default;
};

extern TFILTRO Filtro;
// What the pickers write while the dialog is open.
extern std::string ListaOperador, ListaFornecedor, ListaBancBene, ListaTpBaixa;

// "BOTAO_FILTRO": shown modally; "ESCONDE_FILTRO": the remembered filter applied again
// without showing anything; any other mode only creates the dialog.
void CriaFiltroRetornoCNAB(const std::string& modo);
// The dialog instance goes, with the remembered filter and the lists (the unit finishes).
void LiberaFiltroRetornoCNAB();

class TfrmFiltroRetornoCNAB : public plat::TfrmFiltroPadrao {
 public:
  TfrmFiltroRetornoCNAB();
  ~TfrmFiltroRetornoCNAB() override;

  plat::TSpeedButton sbtLimpa{&panBotoes, "sbtLimpa", "Desfazer"};
  plat::TMenuItem pmuLimpa{this, "pmuLimpa", "Limpar", plat::Ctrl('D')};

  plat::TPageControl pgcPadrao{this, "pgcPadrao"};
  plat::TTabSheet tshRetorno{&pgcPadrao, "tshRetorno", "Dados do Retorno"};
  plat::TGroupBox grbDataVenc{&tshRetorno, "grbDataVenc"};
  plat::TLabel lblDtIni{&grbDataVenc, "lblDtIni"};
  plat::TDateEditPlus depDtIniVen{&grbDataVenc, "depDtIniVen"};
  plat::TEdit edtNmDiaSemIni{&grbDataVenc, "edtNmDiaSemIni"};
  plat::TLabel lblDtFin{&grbDataVenc, "lblDtFin"};
  plat::TDateEditPlus depDtFinVen{&grbDataVenc, "depDtFinVen"};
  plat::TEdit edtNmDiaSemFin{&grbDataVenc, "edtNmDiaSemFin"};
  plat::TGroupBox grbOperador{&tshRetorno, "grbOperador"};
  plat::TRadioButton rbtTodosOper{&grbOperador, "rbtTodosOper", "Todos", true};
  plat::TRadioButton rbtListaOper{&grbOperador, "rbtListaOper", "Lista"};
  plat::TBtnPesquisa btpOperador{&grbOperador, "btpOperador", "Operador"};
  plat::TGroupBox grbNrRetorno{&tshRetorno, "grbNrRetorno"};
  plat::TMaskEdit medNrRetorno{&grbNrRetorno, "medNrRetorno"};

  plat::TTabSheet tshBoletos{&pgcPadrao, "tshBoletos", "Boletos"};
  plat::TGroupBox grbDadosBoleto{&tshBoletos, "grbDadosBoleto"};
  plat::TGroupBox grbVencimento{&grbDadosBoleto, "grbVencimento"};
  plat::TDateEditPlus depDtVenIni{&grbVencimento, "depDtVenIni"};
  plat::TDateEditPlus depDtVenFin{&grbVencimento, "depDtVenFin"};
  plat::TGroupBox grbFPag{&grbDadosBoleto, "grbFPag"};
  plat::TRadioButton rbtTFormPag{&grbFPag, "rbtTFormPag", "Todos", true};
  plat::TRadioButton rbtFPag{&grbFPag, "rbtFPag", "Lista"};
  plat::TBtnPesquisa btnPesqFPag{&grbFPag, "btnPesqFPag", "Tipo de Baixa"};
  plat::TGroupBox grbVrLiq{&grbDadosBoleto, "grbVrLiq"};
  plat::TNumberEdit nedVrLiqIni{&grbVrLiq, "nedVrLiqIni", 2};
  plat::TNumberEdit nedVrLiqFin{&grbVrLiq, "nedVrLiqFin", 2};
  plat::TGroupBox grbDadosDocumento{&tshBoletos, "grbDadosDocumento"};
  plat::TGroupBox grbFornecedor{&grbDadosDocumento, "grbFornecedor"};
  plat::TRadioButton rbtTForn{&grbFornecedor, "rbtTForn", "Todos", true};
  plat::TRadioButton rbtListForn{&grbFornecedor, "rbtListForn", "Lista"};
  plat::TBtnPesquisa btnListForn{&grbFornecedor, "btnListForn", "Fornecedor"};
  plat::TGroupBox grbBancBene{&grbDadosDocumento, "grbBancBene"};
  plat::TRadioButton rbtTdsBancBene{&grbBancBene, "rbtTdsBancBene", "Todos", true};
  plat::TRadioButton rbtListBancBene{&grbBancBene, "rbtListBancBene", "Lista"};
  plat::TBtnPesquisa btnBancBenef{&grbBancBene, "btnBancBenef", "Banco Beneficiário"};
  plat::TGroupBox grbNumero{&grbDadosDocumento, "grbNumero"};
  plat::TMaskEdit medDocIni{&grbNumero, "medDocIni"};
  plat::TMaskEdit medDocFin{&grbNumero, "medDocFin"};

  // Look-ups on the host's database and the sets the pickers show.
  plat::TADOIBQuery qryOperador, qryFornecedor, qryBancBene, qryFormaPag;
  plat::RecordSet cdsOperador{"qryOperador"}, cdsFornecedor{"qryFornecedor"}, cdsBancBene{"qryBancBene"},
      cdsFormaPag{"qryFormaPag"};
  plat::TDataSource dtsOperador{"dtsOperador", &cdsOperador}, dtsFornecedor{"dtsFornecedor", &cdsFornecedor},
      dtsBancBene{"dtsBancBene", &cdsBancBene}, dtsFormaPag{"dtsFormaPag", &cdsFormaPag};

  void SetCamposFiltro();
  void LimpaFiltro();
  void SetFiltroCampos();
  void sbtConfirmaClick() override;
  void btfSaveOpcClick() override;
  void btfLoadOpcClick() override;
  void sbtLimpaClick();

  // The arguments of GetCNABPag as the controls and the working lists give them now.
  std::vector<nlohmann::json> ArgumentosGetCNABPag() const;

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose(plat::CloseAction& action) override;

 private:
  void Vd_DataDe();
  void Vd_DataAte();
  void Vd_DataDeAte();
  void Vd_Operador();
  void Vd_Fornecedor();
  void Vd_BancBene();
  void Vd_docuIni();
  void Vd_docuFin();
  void Vd_DtVencIni();
  void Vd_DtVencFin();
  void Vd_FormPag();
  void Vd_VrLiquIni();
  void ValidaDatas();
  // Page, focus, then the message (the usual order of a failing check).
  [[noreturn]] void Falha(plat::TTabSheet& page, plat::TControl& control, const char* key);
  // The message first; the page and the focus while the error passes out.
  [[noreturn]] void FalhaMensagemPrimeiro(plat::TTabSheet& page, plat::TControl& control, const char* key);
  void Escolhe(plat::TRadioButton& lista, plat::TBtnPesquisa& picker);
  void Semana(plat::TDateEditPlus& date, plat::TEdit& weekday);
  void btpOperadorClick();
  void btnListFornClick();
  void btnBancBenefClick();
  void btnPesqFPagClick();
  void medDocIniExit();
  void medDocFinExit();
  void medNrRetornoExit();
};

}  // namespace Cli_pag00201
