#pragma once
// The import dialog's screen model: its record sets, its message table, the converters
// through which every bank reader writes the working set, and the handlers of the choice
// of bank and file, the read pass, the review and the confirmation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "layouts/core/reading_core.h"
#include "platform/controls/btn_pesquisa.h"
#include "platform/controls/data_source.h"
#include "platform/controls/edits.h"
#include "platform/controls/frm_roti_geral.h"
#include "platform/controls/gauge.h"
#include "platform/controls/grid.h"
#include "platform/datetime.h"
#include "platform/messages.h"
#include "platform/query/adoib_query.h"
#include "platform/recordset/recordset.h"

namespace layouts {
class ReaderSite;
struct ReaderChoice;
}
namespace plat {
class ServerConnection;
}

namespace Cli_pag00202 {

class Busy;

class TfrmImportaCNAB : public plat::TfrmRotiGeral {
  // First: the sets below are the core's, under the dialog's names.
  layouts::ReadingCore core_;

 public:
  TfrmImportaCNAB();
  ~TfrmImportaCNAB() override;

  plat::RecordSet& cdsRetorno = core_.cdsRetorno;
  plat::RecordSet& cdsErro = core_.cdsErro;
  plat::RecordSet& cdsOcorrencia = core_.cdsOcorrencia;
  plat::RecordSet& cdsMsg = core_.cdsMsg;
  const plat::TMessages& msgPadrao = core_.msgPadrao;
  layouts::ReadingCore& Core() { return core_; }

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

  // Company's CNAB settings for the bank (GetEmprBanc) and the accounts-payable
  // parameters (GetParametros); the import record sent with ImportaCNAB.
  plat::RecordSet cdsEmprBanc{"cdsEmprBanc"};
  plat::RecordSet cdsGeralPag{"cdsGeralPag"};
  plat::RecordSet cdsDados{"cdsDados"};
  // The file of the last read pass, as the server knows it again; and the server's finding
  // that it was imported before (empty: it was not), which the confirmation asks about.
  plat::RecordSet cdsArquivo{"cdsArquivo"};
  std::string stArqImportado;
  // Look-ups on dtmDBGeral. The bank list is the query's rows in a set the picker shows.
  plat::TADOIBQuery qryBanco;
  // The readers' look-ups and the receivers of their server calls.
  plat::TADOIBQuery qryEmprRelacFili;
  plat::TADOIBQuery qryAgenciaBanestes;
  plat::RecordSet cdsChaveBolCaixa{"cdsChaveBolCaixa"};
  plat::RecordSet cdsBolBanrisul{"cdsBolBanrisul"};
  plat::RecordSet cdsBancoLista{"cdsBancoLista"};
  plat::TDataSource dtsBanco{"dtsBanco", &cdsBancoLista};

  // What the readers use of this dialog, on its own controls.
  layouts::ReaderSite& Site() { return *site_; }

  // --- bank and file ---------------------------------------------------------------------
  void btnBancoBeforePesq();
  void btnBancoAfterPesq();
  void medCdBancoChange();
  void medCdBancoExit();
  void Vd_CdBanco(bool required);
  void medArquivoExit();
  void Vd_Arquivo(bool required);
  void btnArquivoClick();
  void Parametrizacao();

  // --- read pass, validation, review -------------------------------------------------------
  void panFiltroEnter();
  void panFiltroExit();
  void ValidaArquivo();
  void NoteFileRead();  // cdsArquivo for the file just read
  void cdsRetornoAfterScroll();
  void dsgRetornoDrawColumnCell(int row, const plat::TColumn& column, bool selected, plat::CellStyle& style);
  void sbtProcurarClick();
  void sbtGeraLogClick();

  // --- confirmation ------------------------------------------------------------------------
  void sbtConfirmaClick() override;

  // The browser's connection to the application server.
  plat::ServerConnection& Net();

  // Creates the dialog's sets when they are not active yet.
  void CreateRecordSets();
  void LoadMessageCopy() { core_.LoadMessageCopy(); }

  // --- converters, in the reading core: the readers' only way to record converted values
  // and problems. File texts are the file's bytes (Latin-1).
  void Grava_Erro(long long line, const std::string& text, const std::string& flag) {
    core_.Grava_Erro(line, text, flag);
  }
  void Grava_Ocorrencia(std::string_view text, int width) { core_.Grava_Ocorrencia(text, width); }
  plat::TDateTime StringToDate(std::string_view text, std::string_view format) const {
    return core_.StringToDate(text, format);
  }
  plat::TDateTime CNAB_DtPagamento(std::string_view recordType, long long line, std::string_view text,
                                   std::string_view format) {
    return core_.CNAB_DtPagamento(recordType, line, text, format);
  }
  double CNAB_VrPagamento(std::string_view recordType, long long line, std::string_view text) {
    return core_.CNAB_VrPagamento(recordType, line, text);
  }
  double CNAB_VrAcrescimo(std::string_view recordType, long long line, std::string_view text) {
    return core_.CNAB_VrAcrescimo(recordType, line, text);
  }
  double CNAB_VrDesconto(std::string_view recordType, long long line, std::string_view text) {
    return core_.CNAB_VrDesconto(recordType, line, text);
  }
  std::string CNAB_TpMovimento(std::string_view recordType, long long line, std::string_view text) {
    return core_.CNAB_TpMovimento(recordType, line, text);
  }

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose(plat::CloseAction& action) override;
  void FormKeyDown(int& key, plat::Shift shift) override;
  void FormKeyPress(char& key) override;

 private:
  bool firstActivation_ = false;
  std::unique_ptr<layouts::ReaderSite> site_;
  void WireEvents();
  void FillEmprBanc();
  // The file's record structure: proposes the bank of a file chosen first, and warns,
  // beside the problems, of a chosen bank whose reader does not fit the file.
  void ProposeBank();
  void WarnOfFileDetection(const layouts::ReaderChoice& choice);
  void Estorno(Busy& busy);
  bool ConfirmaReimportacao();
  // A wrapped method's payload (through CheckResultServ); a plain one as it comes.
  nlohmann::json CallWrapped(const std::string& method, std::vector<nlohmann::json> args);
  nlohmann::json CallPlain(const std::string& method, std::vector<nlohmann::json> args);
  friend class DialogSite;  // the readers' look-ups and server calls run on the dialog's connections
};

}  // namespace Cli_pag00202
