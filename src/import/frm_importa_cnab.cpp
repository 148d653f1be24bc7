#include "import/frm_importa_cnab.h"

#include "import/import_messages.h"
#include "import/working_set.h"
#include "package/module_vars.h"
#include "platform/text.h"

namespace Cli_pag00202 {

TfrmImportaCNAB::TfrmImportaCNAB() : TfrmRotiGeral("frmImportaCNAB"), msgPadrao(ImportaCNABMessages()) {
  CreateRecordSets();
  SetCaption("Importar Retorno CNAB");
  ScreenCode = "PAG00202";
  SetHelpContext(11900202);
  lblEmpresa.SetCaption("Empresa");
  lblBanco.SetCaption("Banco");
  lblArquivo.SetCaption("Arquivo");
  lblOcorrencias.SetCaption("Ocorrências do Arquivo");
  medCdEmpresa.SetReadOnly(true);
  edtNmEmpresa.SetReadOnly(true);
  medCdBanco.SetMaxLength(3);
  medNmBanco.SetReadOnly(true);
  edtDataArq.SetVisible(false);
  btnBanco.Associate = &medCdBanco;
  sbtConfirma.SetHint("Importar");
  dsgRetorno.ReadOnly = true;
  dbgErro.ReadOnly = true;
  dbgErro.RowSelect = true;
}

void TfrmImportaCNAB::FormCreate() {
  TfrmRotiGeral::FormCreate();
  firstActivation_ = true;
  CreateRecordSets();
}

void TfrmImportaCNAB::FormActivate() {
  TfrmRotiGeral::FormActivate();
  Repaint();
  if (!firstActivation_) return;
  LoadMessageCopy();
  medCdBanco.SetFocus();
  firstActivation_ = false;
}

void TfrmImportaCNAB::FormClose(plat::CloseAction& action) {
  TfrmRotiGeral::FormClose(action);
  boIdCriado = false;
}

void TfrmImportaCNAB::CreateRecordSets() {
  const auto create = [](plat::RecordSet& set, void (*define)(plat::RecordSet&)) {
    if (set.Active()) return;
    define(set);
    set.CreateDataSet();
  };
  create(cdsRetorno, DefineRetornoFields);
  create(cdsErro, DefineErroFields);
  create(cdsOcorrencia, DefineOcorrenciaFields);
  create(cdsMsg, DefineMsgFields);
}

void TfrmImportaCNAB::LoadMessageCopy() {
  cdsMsg.EmptyDataSet();
  for (const std::string& line : msgPadrao.Lines()) {
    cdsMsg.Append();
    cdsMsg.FieldByName("CDMESSAGE").SetAsString(plat::TMessages::KeyOf(line));
    cdsMsg.FieldByName("DSMESSAGE").SetAsString(plat::Left(plat::TMessages::TextOf(line), 200));
    cdsMsg.Post();
  }
}

}  // namespace Cli_pag00202
