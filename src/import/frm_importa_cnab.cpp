/*
 * Builds the import dialog and ties its controls to their handlers. The constructor creates the
 * record sets, gives the queries their texts, sets up the controls and connects the events last.
 * Creating the form marks the next activation as the first, and that activation loads the messages
 * and places the focus. The handlers share the record sets and controls held by the form.
 */
#include "import/frm_importa_cnab.h"

#include "import/dialog_sets.h"
#include "import/dialog_site.h"
#include "layouts/core/import_messages.h"
#include "import/review_rules.h"
#include "layouts/core/working_set.h"
#include "package/module_vars.h"
#include "platform/query/lookup_queries.h"
#include "platform/text.h"

namespace Cli_pag00202 {

// The site gets a reference to a form still under construction; its constructor only stores it and
// calls nothing on it.
TfrmImportaCNAB::TfrmImportaCNAB()
    : TfrmRotiGeral("frmImportaCNAB"), site_(std::make_unique<DialogSite>(*this)) {
  CreateRecordSets();
  qryBanco.SetTexts(plat::lookup::BancoImportacao());
  qryEmprRelacFili.SetTexts(plat::lookup::EmprRelacFili());
  qryAgenciaBanestes.SetTexts(plat::lookup::AgenciaBanestes());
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
  btnBanco.DataSource = &dtsBanco;
  btnBanco.EmptyError = msgPadrao.Msg("BANCO_INV");
  dsgRetorno.Columns = {{"CDLINHA"},      {"IDSITUCNABP"},  {"DTVENCIMENTO"}, {"VRACRESCIMO"},
                        {"VRDESCONTO"},   {"DTPAGAMENTO"},  {"VRPAGO"},       {"NOSSONUMERO"},
                        {"NRLANBOLPAG"},  {"NMRAZSOCFORN"}, {"VRFINALBPAG"}};
  for (auto& c : dsgRetorno.Columns)
    if (c.fieldName == "VRPAGO" || c.fieldName == "VRFINALBPAG") c.titleAlignment = plat::Alignment::Right;
  dbgErro.Columns = {{"CDLINHA"}, {"DESCRICAO"}};
  // Connected last, so the settings above cannot fire a handler of a half-built dialog.
  WireEvents();
}

TfrmImportaCNAB::~TfrmImportaCNAB() {
  // The handlers reach members: nothing may fire them while the members go.
  cdsRetorno.AfterScroll = nullptr;
}

// Each handler holds a plain pointer to this form, so it must not run after the form is gone.
void TfrmImportaCNAB::WireEvents() {
  btnBanco.OnBeforePesq = [this] { btnBancoBeforePesq(); };
  btnBanco.OnAfterPesq = [this] { btnBancoAfterPesq(); };
  medCdBanco.OnChange = [this] { medCdBancoChange(); };
  medCdBanco.OnExit = [this] { medCdBancoExit(); };
  medArquivo.OnExit = [this] { medArquivoExit(); };
  btnArquivo.OnClick = [this] { btnArquivoClick(); };
  panFiltro.OnEnter = [this] { panFiltroEnter(); };
  panFiltro.OnExit = [this] { panFiltroExit(); };
  sbtProcurar.OnClick = [this] { sbtProcurarClick(); };
  sbtGeraLog.OnClick = [this] { sbtGeraLogClick(); };
  cdsRetorno.AfterScroll = [this](plat::RecordSet&) { cdsRetornoAfterScroll(); };
  ShowReviewTexts(cdsRetorno, cdsErro, msgPadrao);
  dsgRetorno.OnDrawColumnCell = [this](int row, const plat::TColumn& column, bool selected, plat::CellStyle& style) {
    dsgRetornoDrawColumnCell(row, column, selected, style);
  };
  // No row of either grid can be deleted.
  const auto noDelete = [](int& key, plat::Shift shift) {
    // Only Ctrl+Delete is swallowed, by setting the key to 0; other keys, plain Delete included,
    // pass through.
    if (key == plat::VK_DELETE && shift.Has(plat::ShiftKey::Ctrl)) key = 0;
  };
  dsgRetorno.OnKeyDown = noDelete;
  dbgErro.OnKeyDown = noDelete;
}

// Calling CreateRecordSets again after the constructor is harmless: active sets are skipped with
// their rows kept, and only a set closed since then is created anew.
void TfrmImportaCNAB::FormCreate() {
  TfrmRotiGeral::FormCreate();
  firstActivation_ = true;
  CreateRecordSets();
}

void TfrmImportaCNAB::FormActivate() {
  TfrmRotiGeral::FormActivate();
  Repaint();
  // What follows runs once for each creation of the form, so coming back to the dialog does not
  // move the focus. The flag falls last: if loading the messages raises, the next activation tries
  // again.
  if (!firstActivation_) return;
  LoadMessageCopy();
  medCdBanco.SetFocus();
  firstActivation_ = false;
}

void TfrmImportaCNAB::FormClose(plat::CloseAction& action) {
  TfrmRotiGeral::FormClose(action);
  boIdCriado = false;
}

// The columns must be defined before CreateDataSet, and neither step is repeated on an active set.
// The sets of the reading core are created first, by the core itself.
void TfrmImportaCNAB::CreateRecordSets() {
  const auto create = [](plat::RecordSet& set, void (*define)(plat::RecordSet&)) {
    if (set.Active()) return;
    define(set);
    set.CreateDataSet();
  };
  core_.CreateRecordSets();
  create(cdsEmprBanc, DefineEmprBancFields);
  create(cdsGeralPag, DefineGeralPagFields);
  create(cdsDados, DefineDadosFields);
  create(cdsArquivo, DefineArquivoFields);
  create(cdsBancoLista, DefineBancoListaFields);
  create(cdsChaveBolCaixa, DefineChaveBoletoFields);
  create(cdsBolBanrisul, DefineChaveBoletoFields);
}

}  // namespace Cli_pag00202
