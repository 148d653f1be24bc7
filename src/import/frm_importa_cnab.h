#pragma once
// The import dialog's screen model: its record sets, its message table and the
// converters through which every bank reader writes the working set.
#include <string>
#include <string_view>

#include "platform/controls/btn_pesquisa.h"
#include "platform/controls/data_source.h"
#include "platform/controls/edits.h"
#include "platform/controls/frm_roti_geral.h"
#include "platform/controls/gauge.h"
#include "platform/controls/grid.h"
#include "platform/datetime.h"
#include "platform/messages.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00202 {

class TfrmImportaCNAB : public plat::TfrmRotiGeral {
 public:
  TfrmImportaCNAB();
  ~TfrmImportaCNAB() override = default;

  plat::RecordSet cdsRetorno{"cdsRetorno"};
  plat::RecordSet cdsErro{"cdsErro"};
  plat::RecordSet cdsOcorrencia{"cdsOcorrencia"};
  plat::RecordSet cdsMsg{"cdsMsg"};
  const plat::TMessages& msgPadrao;

  plat::TDataSource dtsRetorno{"dtsRetorno", &cdsRetorno};
  plat::TDataSource dtsErro{"dtsErro", &cdsErro};

  // --- screen (top to bottom) ------------------------------------------------------------
  plat::TPanel panFiltro{this, "panFiltro"};
  plat::TLabel lblEmpresa{&panFiltro, "lblEmpresa"};
  plat::TMaskEdit medCdEmpresa{&panFiltro, "medCdEmpresa", "99;0; "};
  plat::TEdit edtNmEmpresa{&panFiltro, "edtNmEmpresa"};
  plat::TLabel lblBanco{&panFiltro, "lblBanco"};
  plat::TMaskEdit medCdBanco{&panFiltro, "medCdBanco"};
  plat::TBtnPesquisa btnBanco{&panFiltro, "btnBanco", "Banco"};
  plat::TMaskEdit medNmBanco{&panFiltro, "medNmBanco"};
  plat::TLabel lblArquivo{&panFiltro, "lblArquivo"};
  plat::TMaskEdit medArquivo{&panFiltro, "medArquivo"};
  plat::TSpeedButton btnArquivo{&panFiltro, "btnArquivo", "Procurar arquivo"};
  plat::TEdit edtDataArq{&panFiltro, "edtDataArq"};
  plat::TPanel panRetorno{this, "panRetorno"};
  plat::TSpeedButton sbtProcurar{&panRetorno, "sbtProcurar", "Procurar"};
  plat::TDBGrid dsgRetorno{&panRetorno, "dsgRetorno", &dtsRetorno};
  plat::TLabel lblOcorrencias{&panRetorno, "lblOcorrencias"};
  plat::TDBGrid dbgErro{&panRetorno, "dbgErro", &dtsErro};
  plat::TPanel panProgresso{this, "panProgresso"};
  plat::TLabel lblStatus{&panProgresso, "lblStatus"};
  plat::TGauge gauStatus{&panProgresso, "gauStatus"};
  plat::TSpeedButton sbtGeraLog{&panBotoes, "sbtGeraLog", "Gerar Log"};

  // Creates the four sets when they are not active yet.
  void CreateRecordSets();
  // cdsMsg emptied and filled from msgPadrao: one row per line, in table order, the text
  // cut to 200 characters.
  void LoadMessageCopy();

  // --- converters: the readers' only way to record converted values and problems -------
  void Grava_Erro(long long line, const std::string& text, const std::string& flag);
  void Grava_Ocorrencia(std::string_view text, int width);
  plat::TDateTime StringToDate(std::string_view text, std::string_view format) const;
  plat::TDateTime CNAB_DtPagamento(std::string_view recordType, long long line, std::string_view text,
                                   std::string_view format);
  double CNAB_VrPagamento(std::string_view recordType, long long line, std::string_view text);
  double CNAB_VrAcrescimo(std::string_view recordType, long long line, std::string_view text);
  double CNAB_VrDesconto(std::string_view recordType, long long line, std::string_view text);
  std::string CNAB_TpMovimento(std::string_view recordType, long long line, std::string_view text);

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose(plat::CloseAction& action) override;

 private:
  bool firstActivation_ = false;
  double AddToAmount(const char* field, const char* invalidKey, long long line, std::string_view text);
};

}  // namespace Cli_pag00202
