/*
 * Drives the window that lists a company's CNAB returns, the payables of the current return and
 * the occurrences of the current payable. Leaving the company panel checks the code and applies
 * the remembered filter; only then does empresaOk_ open the filter and import buttons. Data goes
 * down in three steps: CarregaRetornos fills cdsCnabPag, Atualiza_Boletos asks the server for that
 * return's payables, and CarregaOcorrencias for the current payable's errors. Scroll events and
 * page changes start the lower steps, while dtsPadraoStateChange and HabilitaPaginas recompute
 * which buttons and pages are usable. In insert mode the record page has its own bank and file
 * checks.
 */
#include "browser/frm_retorno_cnab.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "browser/browser_messages.h"
#include "browser/browser_sets.h"
#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/lookup_sets.h"
#include "package/life_cycle.h"
#include "package/module_vars.h"
#include "platform/controls/lookups.h"
#include "platform/env/environment.h"
#include "platform/errors.h"
#include "platform/query/lookup_queries.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace Cli_pag00200 {

namespace {

// In this notation nn is the minutes, since mm would be the month.
constexpr const char* kDataHora = "ddd ddddd hh:nn";

// A null field gives an empty text, so a record without a date shows nothing instead of a
// formatted zero date.
std::string DataHora(const plat::Field& f) { return f.IsNull() ? std::string() : plat::FormatDateTime(kDataHora, f.AsDateTime()); }

// The banks whose returns the import dialog reads.
constexpr std::array<std::string_view, 15> kBancosComRetorno{"237", "341", "275", "356", "422", "151", "409", "033",
                                                             "479", "001", "104", "041", "021", "748", "399"};

// Raises a bool for the length of a scope. The destructor lowers it even when the guarded work
// throws, so the flag can't stay stuck; it sets false rather than the earlier value, so scopes on
// the same bool must not be nested.
struct Flag {
  bool& b;
  explicit Flag(bool& f) : b(f) { b = true; }
  ~Flag() { b = false; }
};

}  // namespace

TfrmRetornoCNAB::TfrmRetornoCNAB() : TfrmPadrao("frmRetornoCNAB"), netRetornoCNAB(plat::NewServerConnection()) {
  SetCaption("Retorno");
  ScreenCode = "PAG00200";
  SetHelpContext(11900200);
  msgPadrao = BrowserMessages();
  netRetornoCNAB->ServerName = "PAG00200.rdmRetornoCNAB";
  // Calls hand back their result instead of throwing, so each Call here is passed through
  // CheckResultServ before its data is used.
  netRetornoCNAB->ThrowException = false;
  // Host and port are read when the connection opens, not when the form is built.
  netRetornoCNAB->BeforeConnect = [](plat::ServerConnection& c) {
    c.Host = plat::WebURL();
    c.Port = plat::WebPort();
  };
  qryEmpresa.SetTexts(plat::lookup::Empresa());
  qryBanco.SetTexts(plat::lookup::BancoBrowser());

  tshFolhaDados.SetCaption("Retorno");
  lblEmpresa.SetCaption("Empresa");
  edtNmEmpresa.SetReadOnly(true);
  panEmpresa.Align = plat::TAlign::Top;
  medCdEmpresa.SetMaxLength(2);
  medCdEmpresa.OnChange = [this] { medCdEmpresaChange(); };
  btpEmpresa.DataSource = &dtsEmpresa;
  btpEmpresa.Associate = &medCdEmpresa;
  btpEmpresa.OnBeforePesq = [this] { btpEmpresaBeforePesq(); };
  btpEmpresa.OnAfterPesq = [this] { btpEmpresaAfterPesq(); };
  panEmpresa.OnEnter = [this] { panEmpresaEnter(); };
  // Leaving the panel is what validates the company and loads the list; no separate button does
  // it.
  panEmpresa.OnExit = [this] { panEmpresaExit(); };
  sbtFiltro.OnClick = mnuFiltro.OnClick = [this] { sbtFiltroClick(); };
  mnuBoletos.OnClick = [this] { mnuBoletosClick(); };

  dbgPadrao.Columns = {{.fieldName = "NRCNABPAG", .title = "Número CNAB", .width = 13},
                       {.fieldName = "DTCNABPAG", .title = "Data/Hora", .width = 22},
                       {.fieldName = "NMOPERADOR", .title = "Operador"},
                       {.fieldName = "DSARQCNABPAG", .title = "Arquivo", .width = 60}};
  dtsPadrao.SetDataSet(&cdsCnabPag);
  dbtNome.SetDataField("DATANOME");

  lblDtCnab.SetCaption("Data/Hora");
  medDtCnab.SetReadOnly(true);
  lblOperador.SetCaption("Operador");
  dbeCdOperador.SetReadOnly(true);
  dbeNmOperador.SetReadOnly(true);
  lblArquivo.SetCaption("Arquivo");
  btnArquivo.OnClick = [this] { btnArquivoClick(); };
  dbeArquivo.OnExit = [this] { Vd_Arquivo(false); };
  lblBanco.SetCaption("Banco");
  dbeCdBanco.SetMaxLength(3);
  // A changed code no longer matches the bank name beside it, so the name is dropped until
  // Vd_CdBanco or the picker fills it again. Outside Insert the record's stored name must stay as
  // it is.
  dbeCdBanco.OnChange = [this] {
    if (dtsPadrao.State() == plat::DataSetState::Insert) cdsCnabPag.FieldByName("NMBANCO").Clear();
  };
  dbeCdBanco.OnExit = [this] { Vd_CdBanco(false); };
  btnBanco.DataSource = &dtsBanco;
  btnBanco.Associate = &dbeCdBanco;
  btnBanco.OnBeforePesq = [this] { btnBancoBeforePesq(); };
  btnBanco.OnAfterPesq = [this] { btnBancoAfterPesq(); };
  dbeNmBanco.SetReadOnly(true);

  DBGrid2.ReadOnly = DBGrid1.ReadOnly = true;
  DBGrid2.Columns = {{.fieldName = "DTVENBOLPAG", .title = "Vencimento", .width = 12},
                     {.fieldName = "NMFANTFORN", .title = "Fornecedor", .width = 22},
                     {.fieldName = "NMTPBAIXAPAG", .title = "Tipo de Baixa", .width = 22},
                     {.fieldName = "VRFINALBPAG",
                      .title = "Vr. Líquido",
                      .width = 14,
                      .alignment = plat::Alignment::Right,
                      .titleAlignment = plat::Alignment::Right},
                     {.fieldName = "IDBPAGREAL", .title = "Bol. Real", .width = 9},
                     {.fieldName = "IDSITUCNABP", .title = "Situação CNAB", .width = 18}};
  DBGrid2.OnDrawColumnCell = [this](int, const plat::TColumn& column, bool, plat::CellStyle& style) {
    DBGrid2DrawColumnCell(column, style);
  };
  DBGrid1.Columns = {{.fieldName = "CDERCNABBOLP", .title = "Código", .width = 10},
                     {.fieldName = "DSERRCNABP", .title = "Descrição da Ocorrência", .width = 80}};

  // These two scroll hooks chain the three levels: a new current return may reload the payables,
  // and a new current payable reloads its occurrences.
  cdsCnabPag.AfterScroll = [this](plat::RecordSet&) { cdsCnabPagAfterScroll(); };
  cdsCnabPag.AfterInsert = [this](plat::RecordSet&) { cdsCnabPagAfterInsert(); };
  cdsCnabPag.BeforeCancel = [](plat::RecordSet& s) { s.FieldByName("DSARQCNABPAG").Clear(); };
  cdsBoletPagar.AfterScroll = [this](plat::RecordSet&) { cdsBoletPagarAfterScroll(); };
}

// The handlers capture this form, and a scroll or state change during teardown would call into it
// while its members are being destroyed. They are detached first, and the data source lets go of
// its set.
TfrmRetornoCNAB::~TfrmRetornoCNAB() {
  cdsCnabPag.AfterScroll = nullptr;
  cdsBoletPagar.AfterScroll = nullptr;
  dtsPadrao.SetDataSet(nullptr);
}

void TfrmRetornoCNAB::FormCreate() {
  TfrmPadrao::FormCreate();
  netRetornoCNAB->Open();
  // A set that is already active keeps its fields and rows; defining it again would disturb loaded
  // data.
  const auto create = [](plat::RecordSet& set, void (*define)(plat::RecordSet&)) {
    if (set.Active()) return;
    define(set);
    set.CreateDataSet();
  };
  create(cdsCnabPag, DefineCnabPagFields);
  create(cdsBoletPagar, DefineBoletPagarFields);
  create(cdsErrCnabBolP, DefineErrCnabBolPFields);

  // The display handlers attach to fields by name, so they come after the sets have been created.
  cdsCnabPag.SetGetText("DTCNABPAG", DataHora);
  // The heading is empty only when both number and date are null. A record being inserted has no
  // number yet but gets its date in cdsCnabPagAfterInsert, so it already shows "date - operator".
  cdsCnabPag.SetGetText("DATANOME", [this](const plat::Field&) {
    if (cdsCnabPag.FieldByName("NRCNABPAG").IsNull() && cdsCnabPag.FieldByName("DTCNABPAG").IsNull()) return std::string();
    return cdsCnabPag.FieldByName("DTCNABPAG").DisplayText() + " - " + cdsCnabPag.FieldByName("NMOPERADOR").AsString();
  });
  // The stored code itself is the key of the message that gives its readable text, so a new code
  // needs an entry in the message table too.
  const auto byMessage = [this](const plat::Field& f) { return f.IsNull() ? std::string() : msgPadrao.Msg(f.AsString()); };
  cdsBoletPagar.SetGetText("IDBPAGREAL", byMessage);
  cdsBoletPagar.SetGetText("IDSITUCNABP", byMessage);

  // The company code takes the focus first: nothing is listed until a company is checked.
  if (!medCdEmpresa.SetFocus()) panEmpresaEnter();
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

// --- company panel ---------------------------------------------------------------------

void TfrmRetornoCNAB::medCdEmpresaChange() { edtNmEmpresa.SetText(""); }

// The same query serves the picker and Vd_CdEmpresa: here its parameter is cleared, there it holds
// the typed code.
void TfrmRetornoCNAB::btpEmpresaBeforePesq() {
  qryEmpresa.Close();
  browser::Connect(qryEmpresa);
  qryEmpresa.ParamByName("P_CDEMPRESA").Clear();
  browser::OpenInto(qryEmpresa, cdsEmpresa,
                    {plat::StringField("CDEMPRESA", 2, "Código"), plat::StringField("NMEMPRESA", 40, "Nome"),
                     plat::StringField("NRINSJUREMPR", 20, "", false)});
}

void TfrmRetornoCNAB::btpEmpresaAfterPesq() {
  // The code goes in before the name, because a change of the code runs medCdEmpresaChange, which
  // empties the name.
  medCdEmpresa.SetText(cdsEmpresa.FieldByName("CDEMPRESA").AsString());
  edtNmEmpresa.SetText(cdsEmpresa.FieldByName("NMEMPRESA").AsString());
}

// Going back to the company panel withdraws the earlier clearance and empties the list, so returns
// of one company are never left showing while another is typed. empresaOk_ has to fall before
// dtsPadraoStateChange, which reads it to set the buttons.
void TfrmRetornoCNAB::panEmpresaEnter() {
  empresaOk_ = false;
  if (cdsCnabPag.Active()) cdsCnabPag.EmptyDataSet();
  dtsPadraoStateChange();
  sbtFiltro.SetEnabled(false);
  mnuFiltro.SetEnabled(false);
  // With the list emptied, HabilitaPaginas has just disabled this page; it is enabled again so
  // that ShowPage below can land on it.
  tshFolhaDados.SetEnabled(true);
  mnuFolhaDados.SetEnabled(true);
  sbtIncluir.SetEnabled(false);
  mnuIncluir.SetEnabled(false);
  ShowPage(tshFolhaDados);
}

// Checks in order that the code is filled in, exists, and is open to the current operator. Each
// failing check relies on MensErro with true to leave by an exception, and the catch returns the
// focus to the code before passing the error on.
void TfrmRetornoCNAB::Vd_CdEmpresa() {
  try {
    const std::string codigo = plat::Ajusta(medCdEmpresa.Text(), 2);
    medCdEmpresa.SetText(codigo);
    if (plat::EmptyString(codigo)) plat::MensErro(msgPadrao.Msg("EMPRESA_DEVE_SER"), true);
    qryEmpresa.Close();
    browser::Connect(qryEmpresa);
    qryEmpresa.ParamByName("P_CDEMPRESA").SetAsString(codigo);
    qryEmpresa.Open();
    const bool found = !qryEmpresa.IsEmpty();
    edtNmEmpresa.SetText(found ? qryEmpresa.FieldByName("NMEMPRESA").AsString() : std::string());
    // Kept from the same look-up for sbtIncluirClick, which hands it to the import dialog. An
    // unknown code clears it, so the previous company's number can't linger.
    nrInsJurEmpr_ = found ? qryEmpresa.FieldByName("NRINSJUREMPR").AsString() : std::string();
    if (!found) plat::MensErro(msgPadrao.Msg("EMPRESA_NAO_CAD"), true);
    if (!plat::AcessoOperEmpresa(plat::Operador(), codigo)) {
      medCdEmpresa.SetFocus();
      plat::MensErro(msgPadrao.Msg("Emp_Nr"), true);
    }
  } catch (...) {
    medCdEmpresa.SetFocus();
    throw;
  }
}

void TfrmRetornoCNAB::panEmpresaExit() {
  // If this throws, nothing below runs: no list is requested and empresaOk_ stays false.
  Vd_CdEmpresa();
  Cli_pag00201::CriaFiltroRetornoCNAB("ESCONDE_FILTRO");
  // Set only after the filter call has succeeded. Any state change during that call still sees
  // false and disables these buttons, which is why they are enabled by hand here.
  empresaOk_ = true;
  sbtFiltro.SetEnabled(true);
  mnuFiltro.SetEnabled(true);
  sbtIncluir.SetEnabled(true);
  mnuIncluir.SetEnabled(true);
}

// --- state, pages and menus ------------------------------------------------------------

void TfrmRetornoCNAB::SetRecordFieldsEnabled(bool on) {
  for (plat::TControl* c : std::initializer_list<plat::TControl*>{&lblArquivo, &dbeArquivo, &btnArquivo, &lblBanco,
                                                                    &dbeCdBanco, &btnBanco})
    c->SetEnabled(on);
}

void TfrmRetornoCNAB::dtsPadraoStateChange() {
  // The base class sets its own button states first; the lines below then override them.
  TfrmPadrao::dtsPadraoStateChange();
  const bool inserting = dtsPadrao.State() == plat::DataSetState::Insert;
  // Existing returns can be neither changed nor deleted from this window, whatever the state.
  sbtAlterar.SetEnabled(false);
  mnuAlterar.SetEnabled(false);
  sbtExcluir.SetEnabled(false);
  mnuExcluir.SetEnabled(false);
  // Include and filter only once a company passed its checks: the import dialog must
  // never open for a company the operator was not cleared for.
  sbtIncluir.SetEnabled(empresaOk_);
  mnuIncluir.SetEnabled(empresaOk_);
  // The filter is shut during an insert because applying it reloads the set that holds the pending
  // record.
  sbtFiltro.SetEnabled(empresaOk_ && !inserting);
  mnuFiltro.SetEnabled(empresaOk_ && !inserting);
  SetRecordFieldsEnabled(inserting);
  // The pending record has already copied the company code, and entering the panel would empty the
  // set, so the panel is locked until the insert ends.
  plat::SetChildEnabled(panEmpresa, !inserting);
  HabilitaPaginas();
}

// With rows in Browse all three pages are on; with rows in Insert only the record page is; without
// rows none is. The menu items copy the state of their pages, so they are set last.
void TfrmRetornoCNAB::HabilitaPaginas() {
  const bool open = cdsCnabPag.Active();
  const bool rows = open && cdsCnabPag.RecordCount() > 0;
  const bool inserting = dtsPadrao.State() == plat::DataSetState::Insert;
  tshFolhaDados.SetEnabled(rows && !inserting);
  tshFormulario.SetEnabled(rows && open);
  tshBoletos.SetEnabled(tshFolhaDados.Enabled() && open);
  mnuFolhaDados.SetEnabled(tshFolhaDados.Enabled());
  mnuFormulario.SetEnabled(tshFormulario.Enabled());
  mnuBoletos.SetEnabled(tshBoletos.Enabled());
}

void TfrmRetornoCNAB::pgcPadraoChange() {
  TfrmPadrao::pgcPadraoChange();
  plat::TTabSheet* page = pgcPadrao.ActivePage();
  mnuFolhaDados.SetChecked(page == &tshFolhaDados);
  mnuFormulario.SetChecked(page == &tshFormulario);
  mnuBoletos.SetChecked(page == &tshBoletos);
  // Payables are fetched only when their page is shown, which spares a server call for each return
  // scrolled past in the list.
  if (page == &tshBoletos) Atualiza_Boletos();
}

// Runs the change handler itself, so the menu checks and the loading of payables follow a page
// change made from code.
void TfrmRetornoCNAB::ShowPage(plat::TTabSheet& page) {
  pgcPadrao.SetActivePage(&page);
  pgcPadraoChange();
}

void TfrmRetornoCNAB::mnuFormularioClick() { ShowPage(tshFormulario); }
void TfrmRetornoCNAB::mnuBoletosClick() { ShowPage(tshBoletos); }

// --- returns, payables, occurrences ----------------------------------------------------

void TfrmRetornoCNAB::CarregaRetornos(const nlohmann::json& packet) {
  cdsCnabPag.LoadPacket(packet);
  // New data reopens the set: what depends on its state and rows follows, as after an open.
  dtsPadraoStateChange();
  if (cdsCnabPag.IsEmpty()) {
    // This text is filled by code rather than bound to a field, so an empty list has to clear it,
    // along with the two dependent sets.
    medDtCnab.SetText("");
    cdsBoletPagar.EmptyDataSet();
    cdsErrCnabBolP.EmptyDataSet();
  }
  HabilitaPaginas();
  // A page that can no longer be shown gives way to the list.
  if (!pgcPadrao.ActivePage()->Enabled() && pgcPadrao.ActivePage() != &tshFolhaDados) ShowPage(tshFolhaDados);
}

void TfrmRetornoCNAB::Atualiza_Boletos() {
  // A record being inserted has no number on the server, and a closed set has no current return,
  // so there is nothing to ask for.
  if (dtsPadrao.State() != plat::DataSetState::Browse) return;
  if (cdsCnabPag.IsEmpty()) {
    cdsBoletPagar.EmptyDataSet();
    cdsErrCnabBolP.EmptyDataSet();
    return;
  }
  std::vector<nlohmann::json> args{medCdEmpresa.Text(), cdsCnabPag.FieldByName("NRCNABPAG").AsString()};
  const nlohmann::json data = plat::CheckResultServ(netRetornoCNAB->Call("GetBoletoPag", args), true, 0);
  {
    // Loading may move the cursor, and each move would send its own GetErroCNABPag call. The flag
    // silences cdsBoletPagarAfterScroll for this block only; the single call after it loads the
    // occurrences of the row finally current.
    Flag loading(loadingBoletos_);
    cdsBoletPagar.LoadPacket(data);
  }
  CarregaOcorrencias();
}

void TfrmRetornoCNAB::cdsBoletPagarAfterScroll() {
  if (!loadingBoletos_) CarregaOcorrencias();
}

void TfrmRetornoCNAB::CarregaOcorrencias() {
  // The index test comes first, so CDFILIAL is read only if the set has that field. A null value
  // means there is no current payable, and occurrences of an earlier one must not stay in the
  // grid.
  if (cdsBoletPagar.FindFieldIndex("CDFILIAL") < 0 || cdsBoletPagar.FieldByName("CDFILIAL").IsNull()) {
    cdsErrCnabBolP.EmptyDataSet();
    return;
  }
  // Branch and entry number together identify the payable to the server.
  std::vector<nlohmann::json> args{cdsBoletPagar.FieldByName("CDFILIAL").AsString(),
                                   cdsBoletPagar.FieldByName("NRLANBOLPAG").AsString()};
  const nlohmann::json data = plat::CheckResultServ(netRetornoCNAB->Call("GetErroCNABPag", args), true, 0);
  cdsErrCnabBolP.LoadPacket(data);
}

void TfrmRetornoCNAB::cdsCnabPagAfterScroll() {
  medDtCnab.SetText(DataHora(cdsCnabPag.FieldByName("DTCNABPAG")));
  // Reported here: the scroll comes from a load that must finish whatever the payables do.
  if (pgcPadrao.ActivePage() == &tshBoletos) plat::RunEvent([this] { Atualiza_Boletos(); });
}

void TfrmRetornoCNAB::DBGrid2DrawColumnCell(const plat::TColumn& column, plat::CellStyle& style) {
  style.offsetX = 2;
  style.offsetY = 2;
  style.alignment = column.fieldName == "VRFINALBPAG" ? plat::Alignment::Right : plat::Alignment::Left;
}

// --- toolbar ---------------------------------------------------------------------------

void TfrmRetornoCNAB::sbtProcurarClick() {
  if (pgcPadrao.ActivePage() == &tshBoletos) {
    // On the payables page the search works on that grid; with no payables the click does nothing
    // and does not fall back to the list of returns.
    if (cdsBoletPagar.Active() && !cdsBoletPagar.IsEmpty()) plat::Procura(cdsBoletPagar);
    return;
  }
  TfrmPadrao::sbtProcurarClick();
}

void TfrmRetornoCNAB::sbtVerificarClick() {
  // Without a checked company the server could only refuse the operator's access.
  if (!empresaOk_) {
    medCdEmpresa.SetFocus();
    plat::MensErro(msgPadrao.Msg("EMPRESA_DEVE_SER"), true);
  }
  Cli_pag00201::CriaFiltroRetornoCNAB("ESCONDE_FILTRO");
}

void TfrmRetornoCNAB::sbtFiltroClick() { Cli_pag00201::CriaFiltroRetornoCNAB("BOTAO_FILTRO"); }

void TfrmRetornoCNAB::sbtIncluirClick() {
  // Lowered before the dialog opens, so only a value raised while it runs causes the reload below.
  boAtualiza = false;
  if (!empresaOk_) return;
  Cli_pag00202::CriaImportaCNAB(medCdEmpresa.Text(), edtNmEmpresa.Text(), nrInsJurEmpr_);
  if (boAtualiza) {
    Cli_pag00201::CriaFiltroRetornoCNAB("ESCONDE_FILTRO");
    // The returns are reloaded first, because the payables are fetched for whichever return is
    // current afterwards.
    Atualiza_Boletos();
  }
}

// --- record page (insert mode) ---------------------------------------------------------

void TfrmRetornoCNAB::cdsCnabPagAfterInsert() {
  ShowPage(tshFormulario);
  dbeCdBanco.SetFocus();
  cdsCnabPag.FieldByName("CDEMPRESA").SetAsString(medCdEmpresa.Text());
  cdsCnabPag.FieldByName("CDOPERADOR").SetAsString(plat::Operador());
  cdsCnabPag.FieldByName("NMOPERADOR").SetAsString(plat::NomeOperador());
  // Takes the day from the branch's processing date and only the time from the clock. If the
  // processing date is the 10th and the clock says the 11th at 14:30, the record gets the 10th at
  // 14:30.
  cdsCnabPag.FieldByName("DTCNABPAG").SetAsDateTime(plat::DataProc(plat::FiliProc()) + plat::TimeOfDay(plat::Now()));
  cdsCnabPag.FieldByName("IDTIPCNABPAG").SetAsString("1");
  medDtCnab.SetText(DataHora(cdsCnabPag.FieldByName("DTCNABPAG")));
  // Forgets the bank of an earlier insert, which could otherwise satisfy the bank check in
  // sbtConfirmarClick.
  cdBancCnab_.clear();
}

void TfrmRetornoCNAB::btnArquivoClick() {
  plat::OpenFileRequest request;
  request.title = "Abrir";
  request.filter = "Arquivos Texto (*.txt)|*.txt|Todos os Arquivos (*.*)|*.*";
  request.defaultExtension = "*.*";
  const std::string name = plat::CurrentUi().OpenFile(request);
  // An empty name leaves the field untouched, and in Browse there is no record open for writing.
  if (!name.empty() && dtsPadrao.State() != plat::DataSetState::Browse) cdsCnabPag.FieldByName("DSARQCNABPAG").SetAsString(name);
}

// Leaving the field calls this with false, so an empty name is let through while the form is being
// filled; confirming calls it with true and refuses it.
void TfrmRetornoCNAB::Vd_Arquivo(bool required) {
  try {
    const std::string name = plat::AllTrim(dbeArquivo.Text());
    if (name.empty()) {
      if (required) plat::MensErro(msgPadrao.Msg("ARQU_DEVE_SER"), true);
      return;
    }
    // Checked without making it the process's directory: nothing else here relies on it.
    std::error_code ec;
    // A bare "ret.txt" has an empty parent path and is refused with DIR_INVALIDO, while
    // "in/ret.txt" gives "in", which must be an existing directory. The calls taking ec answer
    // false on a file system error instead of throwing, so that case ends in the same messages.
    const std::filesystem::path dir = std::filesystem::path(name).parent_path();
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) plat::MensErro(msgPadrao.Msg("DIR_INVALIDO"), true);
    if (!std::filesystem::is_regular_file(name, ec)) plat::MensErro(msgPadrao.Msg("ARQU_INVALIDO"), true);
  } catch (...) {
    // The page is brought up before the focus is set, since the field can't take the focus on a
    // hidden page.
    ShowPage(tshFormulario);
    dbeArquivo.SetFocus();
    throw;
  }
}

void TfrmRetornoCNAB::btnBancoBeforePesq() {
  qryBanco.Close();
  browser::Connect(qryBanco);
  qryBanco.ParamByName("P_CDBANCO").Clear();
  browser::OpenInto(qryBanco, cdsBanco,
                    {plat::StringField("CDBANCO", 3, "Código"), plat::StringField("NMBANCO", 30, "Nome"),
                     plat::StringField("CDBANCCNAB", 3, "", false)});
}

void TfrmRetornoCNAB::btnBancoAfterPesq() {
  // The picked bank is written only into a record being edited, never into a return that is merely
  // shown.
  if (dtsPadrao.State() == plat::DataSetState::Browse) return;
  cdsCnabPag.FieldByName("CDBANCO").SetAsString(cdsBanco.FieldByName("CDBANCO").AsString());
  cdsCnabPag.FieldByName("NMBANCO").SetAsString(cdsBanco.FieldByName("NMBANCO").AsString());
}

void TfrmRetornoCNAB::Vd_CdBanco(bool required) {
  if (dtsPadrao.State() != plat::DataSetState::Insert) return;
  try {
    const std::string codigo = plat::Ajusta(dbeCdBanco.Text(), 3);
    // Written back only when it differs, since a change of the code makes OnChange clear NMBANCO,
    // and at confirmation the look-up that refills it may be skipped.
    if (codigo != dbeCdBanco.Text()) cdsCnabPag.FieldByName("CDBANCO").SetAsString(codigo);
    if (plat::EmptyString(codigo)) {
      if (required) plat::MensErro(msgPadrao.Msg("BANCO_NINF"), true);
      return;
    }
    // On leaving the field the bank is always looked up. At confirmation that has already
    // happened, unless the focus is still in the field and its exit has not run; only then is the
    // query repeated. Otherwise NMBANCO and cdBancCnab_ keep the values of the last look-up.
    if (!required || dbeCdBanco.Focused()) {
      qryBanco.Close();
      browser::Connect(qryBanco);
      qryBanco.ParamByName("P_CDBANCO").SetAsString(codigo);
      qryBanco.Open();
      if (qryBanco.IsEmpty()) plat::MensErro(msgPadrao.Msg("BANCO_INV"), true);
      cdsCnabPag.FieldByName("NMBANCO").SetAsString(qryBanco.FieldByName("NMBANCO").AsString());
      cdBancCnab_ = qryBanco.FieldByName("CDBANCCNAB").AsString();
    }
  } catch (...) {
    dbeCdBanco.SetFocus();
    throw;
  }
}

void TfrmRetornoCNAB::sbtConfirmarClick() {
  // The checks run in this order and the first failure stops the rest. The bank check must come
  // before the list test below, because it may be what fills cdBancCnab_.
  Vd_CdEmpresa();
  Vd_CdBanco(true);
  Vd_Arquivo(true);
  // The comparison is on exact text: "033" passes, "33" would not, and a cdBancCnab_ left empty is
  // refused with RETORNO_INV like an unlisted bank.
  if (std::find(kBancosComRetorno.begin(), kBancosComRetorno.end(), cdBancCnab_) == kBancosComRetorno.end())
    plat::MensErro(msgPadrao.Msg("RETORNO_INV"), true);
}

}  // namespace Cli_pag00200
