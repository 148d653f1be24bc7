/*
 * Runs the filter dialog for imported returns, from its choices to the query that fills the
 * browser. Filtro keeps the values last confirmed or reset, while the four Lista strings hold the
 * working picks; SetCamposFiltro copies Filtro into the controls and lists, and SetFiltroCampos
 * copies them back. Confirming checks the controls, calls GetCNABPag through the browser's
 * connection, hands the result to CarregaRetornos and only then updates Filtro. A failed check
 * leaves by exception, so no later step runs. The browser must be open before a confirmation.
 */
#include "browser/frm_filtro_retorno_cnab.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "browser/browser_messages.h"
#include "browser/frm_retorno_cnab.h"
#include "browser/lookup_sets.h"
#include "package/module_vars.h"
#include "platform/controls/lookups.h"
#include "platform/env/environment.h"
#include "platform/errors.h"
#include "platform/query/lookup_queries.h"
#include "platform/server_result.h"
#include "platform/text.h"

namespace Cli_pag00201 {

TFILTRO Filtro;
// The pickers fill these, and the checks and the server call read them. No control holds their
// value, so a path that restores the filter has to restore them as well.
std::string ListaOperador, ListaFornecedor, ListaBancBene, ListaTpBaixa;

namespace {

// Created once and kept for the life of the package; closing only hides it.
std::unique_ptr<TfrmFiltroRetornoCNAB> g_filtro;

// Turns a browser that is not open into a logic_error instead of a null dereference.
Cli_pag00200::TfrmRetornoCNAB& Browser() {
  if (!Cli_pag00200::frmRetornoCNAB) throw std::logic_error("frmRetornoCNAB: the browser is not open");
  return *Cli_pag00200::frmRetornoCNAB;
}

}  // namespace

// The form is made on the first call and reused after that. With "BOTAO_FILTRO" the operator works
// in a modal window; with "ESCONDE_FILTRO" the kept filter is confirmed at once. Another modo only
// makes sure that the form exists.
void CriaFiltroRetornoCNAB(const std::string& modo) {
  if (!frmFiltroRetornoCNAB) {
    // The form stays in a local until Create() returns: if that throws, both globals stay empty
    // and the next call starts over.
    auto form = std::make_unique<TfrmFiltroRetornoCNAB>();
    form->Create();
    g_filtro = std::move(form);
    frmFiltroRetornoCNAB = g_filtro.get();
  }
  if (modo == "BOTAO_FILTRO") {
    frmFiltroRetornoCNAB->ShowModal();
  } else if (modo == "ESCONDE_FILTRO") {
    // Nothing on this path shows the window, so the controls are filled here instead of through
    // FormActivate.
    frmFiltroRetornoCNAB->SetCamposFiltro();
    frmFiltroRetornoCNAB->sbtConfirmaClick();
  }
}

// The raw pointer is cleared before the form is destroyed, so it does not dangle. Filtro and the
// lists are globals that outlive the form and are reset by hand; the swap also gives up the
// buffer, which clear() may keep.
void LiberaFiltroRetornoCNAB() {
  frmFiltroRetornoCNAB = nullptr;
  g_filtro.reset();
  Filtro = TFILTRO{};
  std::string().swap(ListaOperador);
  std::string().swap(ListaFornecedor);
  std::string().swap(ListaBancBene);
  std::string().swap(ListaTpBaixa);
}

TfrmFiltroRetornoCNAB::TfrmFiltroRetornoCNAB() : TfrmFiltroPadrao("frmFiltroRetornoCNAB") {
  SetCaption("Filtro de Retornos");
  ScreenCode = "PAG00201";
  SetHelpContext(11900201);
  // Has to come before the EmptyError assignment below, which already looks up a text in it.
  msgPadrao = FilterMessages();
  qryOperador.SetTexts(plat::lookup::Operador());
  qryFornecedor.SetTexts(plat::lookup::Fornecedor());
  qryBancBene.SetTexts(plat::lookup::BancBene());
  qryFormaPag.SetTexts(plat::lookup::FormaPag());

  pgcPadrao.Align = plat::TAlign::Client;
  grbDataVenc.SetCaption("Data de Retorno");
  lblDtIni.SetCaption("de");
  lblDtFin.SetCaption("até");
  // The weekday boxes are derived from the dates by Semana, so they take neither typing nor a tab
  // stop.
  edtNmDiaSemIni.SetReadOnly(true);
  edtNmDiaSemFin.SetReadOnly(true);
  edtNmDiaSemIni.SetTabStop(false);
  edtNmDiaSemFin.SetTabStop(false);
  grbOperador.SetCaption("Operador");
  grbNrRetorno.SetCaption("Número Retorno");
  medNrRetorno.SetMaxLength(10);
  grbDadosBoleto.SetCaption("Dados do Boleto");
  grbVencimento.SetCaption("Vencimento");
  grbFPag.SetCaption("Tipo de Baixa");
  grbVrLiq.SetCaption("Valor");
  grbDadosDocumento.SetCaption("Dados do Documento");
  grbFornecedor.SetCaption("Fornecedor");
  grbBancBene.SetCaption("Banco Beneficiário");
  grbNumero.SetCaption("Número");
  medDocIni.SetMaxLength(7);
  medDocFin.SetMaxLength(7);
  pmuLimpa.SetVisible(false);

  btpOperador.EmptyError = msgPadrao.Msg("Operador_NCadas");
  btpOperador.DataSource = &dtsOperador;
  btnListForn.DataSource = &dtsFornecedor;
  btnBancBenef.DataSource = &dtsBancBene;
  btnPesqFPag.DataSource = &dtsFormaPag;
  btpOperador.Associate = &rbtListaOper;
  btnListForn.Associate = &rbtListForn;
  btnBancBenef.Associate = &rbtListBancBene;
  btnPesqFPag.Associate = &rbtFPag;
  btpOperador.OnClick = [this] { btpOperadorClick(); };
  btnListForn.OnClick = [this] { btnListFornClick(); };
  btnBancBenef.OnClick = [this] { btnBancBenefClick(); };
  btnPesqFPag.OnClick = [this] { btnPesqFPagClick(); };
  // The pickers start disabled and stay so until SetCamposFiltro or a click on a radio button runs
  // Escolhe.
  for (plat::TBtnPesquisa* b : {&btpOperador, &btnListForn, &btnBancBenef, &btnPesqFPag}) b->SetEnabled(false);

  // Each group's picker works only while its "Lista" is chosen.
  const auto group = [this](plat::TRadioButton& todos, plat::TRadioButton& lista, plat::TBtnPesquisa& picker) {
    // Both buttons share one handler because it only reads whether lista is checked. The captured
    // references are to members of this form, so they live as long as the handlers do.
    todos.OnClick = lista.OnClick = [this, &lista, &picker] { Escolhe(lista, picker); };
  };
  group(rbtTodosOper, rbtListaOper, btpOperador);
  group(rbtTForn, rbtListForn, btnListForn);
  group(rbtTdsBancBene, rbtListBancBene, btnBancBenef);
  group(rbtTFormPag, rbtFPag, btnPesqFPag);

  depDtIniVen.OnChange = [this] { Semana(depDtIniVen, edtNmDiaSemIni); };
  depDtFinVen.OnChange = [this] { Semana(depDtFinVen, edtNmDiaSemFin); };
  for (plat::TDateEditPlus* d : {&depDtIniVen, &depDtFinVen, &depDtVenIni, &depDtVenFin})
    d->OnExit = [d] { d->CheckValidDate(); };
  medDocIni.OnExit = [this] { medDocIniExit(); };
  medDocFin.OnExit = [this] { medDocFinExit(); };
  medNrRetorno.OnExit = [this] { medNrRetornoExit(); };

  // No negative numbers; the values keep to 10 integer and 2 decimal digits.
  for (plat::TCustomEdit* e : std::initializer_list<plat::TCustomEdit*>{&medDocIni, &medDocFin, &medNrRetorno})
    e->OnKeyPress = [](char& key) {
      // Setting key to 0 discards the keystroke.
      if (key == '-') key = 0;
    };
  for (plat::TNumberEdit* n : {&nedVrLiqIni, &nedVrLiqFin})
    n->OnKeyPress = [n](char& key) {
      if (key == '-' || !plat::MaxNumber(n->Text(), 10, 2, key, n->SelStart(), n->SelLength())) key = 0;
    };

  sbtLimpa.OnClick = pmuLimpa.OnClick = [this] { sbtLimpaClick(); };
}

TfrmFiltroRetornoCNAB::~TfrmFiltroRetornoCNAB() = default;

// LimpaFiltro resets Filtro but leaves the other controls alone; they take its values at the next
// SetCamposFiltro.
void TfrmFiltroRetornoCNAB::FormCreate() {
  TfrmFiltroPadrao::FormCreate();
  LimpaFiltro();
  pgcPadrao.SetActivePage(&tshRetorno);
}

// Reloading from Filtro drops edits and picks that were never confirmed.
void TfrmFiltroRetornoCNAB::FormActivate() {
  TfrmFiltroPadrao::FormActivate();
  SetCamposFiltro();
}

// The action is set after the base has run, so Hide wins. The form must survive closing, because
// frmFiltroRetornoCNAB keeps pointing at it.
void TfrmFiltroRetornoCNAB::FormClose(plat::CloseAction& action) {
  TfrmFiltroPadrao::FormClose(action);
  action = plat::CloseAction::Hide;
}

void TfrmFiltroRetornoCNAB::Escolhe(plat::TRadioButton& lista, plat::TBtnPesquisa& picker) {
  picker.SetEnabled(lista.Checked());
}

// A date of 0 means no date and gives an empty weekday.
void TfrmFiltroRetornoCNAB::Semana(plat::TDateEditPlus& date, plat::TEdit& weekday) {
  const plat::TDateTime d = date.GetDate();
  weekday.SetText(d != 0 ? plat::FormatDateTime("dddd", d) : std::string());
}

// --- filter <-> controls ---------------------------------------------------------------

void TfrmFiltroRetornoCNAB::SetCamposFiltro() {
  depDtIniVen.SetDate(Filtro.DtRetIni);
  // Called directly, so the weekday is right even if setting a date from code does not fire
  // OnChange.
  Semana(depDtIniVen, edtNmDiaSemIni);
  depDtFinVen.SetDate(Filtro.DtRetFin);
  Semana(depDtFinVen, edtNmDiaSemFin);
  // Checks one button of the pair and restores the list in the same step, so choice and list come
  // from the same filter.
  const auto group = [](const TSELECAO& sel, plat::TRadioButton& todos, plat::TRadioButton& lista, std::string& list) {
    (sel.Todos ? todos : lista).SetChecked(true);
    list = sel.Lista;
  };
  group(Filtro.SelOperador, rbtTodosOper, rbtListaOper, ListaOperador);
  group(Filtro.SelFornecedor, rbtTForn, rbtListForn, ListaFornecedor);
  group(Filtro.SelBancBene, rbtTdsBancBene, rbtListBancBene, ListaBancBene);
  medDocIni.SetText(Filtro.Documento.NrIni);
  medDocFin.SetText(Filtro.Documento.NrFin);
  depDtVenIni.SetDate(Filtro.DtVencIni);
  depDtVenFin.SetDate(Filtro.DtVencFin);
  group(Filtro.SelTpBaixa, rbtTFormPag, rbtFPag, ListaTpBaixa);
  nedVrLiqIni.SetNumber(Filtro.VrLiqIni);
  nedVrLiqFin.SetNumber(Filtro.VrLiqFin);
  // Brings the pickers in line with the restored buttons without relying on SetChecked to fire
  // OnClick.
  Escolhe(rbtListaOper, btpOperador);
  Escolhe(rbtListForn, btnListForn);
  Escolhe(rbtListBancBene, btnBancBenef);
  Escolhe(rbtFPag, btnPesqFPag);
}

// The return number is cleared in its control because Filtro has no part in it: SetCamposFiltro
// and SetFiltroCampos do not touch it.
void TfrmFiltroRetornoCNAB::LimpaFiltro() {
  const plat::TDateTime hoje = plat::DataProc(plat::FiliProc());
  Filtro = TFILTRO{};
  Filtro.DtRetIni = Filtro.DtRetFin = hoje;
  medNrRetorno.SetText("");
}

// Filtro changes at once here, not at confirmation, so the reset remains if the dialog is then
// closed unconfirmed.
void TfrmFiltroRetornoCNAB::sbtLimpaClick() {
  LimpaFiltro();
  SetCamposFiltro();
}

void TfrmFiltroRetornoCNAB::SetFiltroCampos() {
  Filtro.DtRetIni = depDtIniVen.GetDate();
  Filtro.DtRetFin = depDtFinVen.GetDate();
  Filtro.SelOperador = {rbtTodosOper.Checked(), ListaOperador};
  Filtro.SelFornecedor = {rbtTForn.Checked(), ListaFornecedor};
  Filtro.SelBancBene = {rbtTdsBancBene.Checked(), ListaBancBene};
  Filtro.Documento = {medDocIni.Text(), medDocFin.Text()};
  Filtro.DtVencIni = depDtVenIni.GetDate();
  Filtro.DtVencFin = depDtVenFin.GetDate();
  Filtro.SelTpBaixa = {rbtTFormPag.Checked(), ListaTpBaixa};
  Filtro.VrLiqIni = nedVrLiqIni.GetNumber();
  Filtro.VrLiqFin = nedVrLiqFin.GetNumber();
}

// --- checks ----------------------------------------------------------------------------

void TfrmFiltroRetornoCNAB::Falha(plat::TTabSheet& page, plat::TControl& control, const char* key) {
  pgcPadrao.SetActivePage(&page);
  control.SetFocus();
  plat::MensErro(msgPadrao.Msg(key), true);
  throw plat::EAbort();  // not reached: MensErro ends the operation
}

// Same outcome as Falha in the other order: the message appears first, and focus moves while its
// exception passes through. The bare throw keeps that exception unchanged for the caller.
void TfrmFiltroRetornoCNAB::FalhaMensagemPrimeiro(plat::TTabSheet& page, plat::TControl& control, const char* key) {
  try {
    plat::MensErro(msgPadrao.Msg(key), true);
  } catch (...) {
    pgcPadrao.SetActivePage(&page);
    control.SetFocus();
    throw;
  }
  throw plat::EAbort();
}

// Both dates blank is accepted; a single one is refused, with focus on the blank side.
void TfrmFiltroRetornoCNAB::Vd_DataDe() {
  if (depDtIniVen.IsEmpty() && !depDtFinVen.IsEmpty()) Falha(tshRetorno, depDtIniVen, "DataInicial_Deve");
  if (!depDtIniVen.IsEmpty() && depDtFinVen.IsEmpty()) Falha(tshRetorno, depDtFinVen, "DataFinal_Deve");
}

void TfrmFiltroRetornoCNAB::Vd_DataAte() {
  if (!depDtFinVen.IsEmpty() && depDtIniVen.IsEmpty()) Falha(tshRetorno, depDtIniVen, "DataInicial_Deve");
  if (depDtFinVen.IsEmpty() && !depDtIniVen.IsEmpty()) Falha(tshRetorno, depDtFinVen, "DataFinal_Deve");
}

// Equal dates pass and select a single day. The blank tests keep an empty date out of the
// comparison.
void TfrmFiltroRetornoCNAB::Vd_DataDeAte() {
  if (!depDtIniVen.IsEmpty() && !depDtFinVen.IsEmpty() && depDtFinVen.GetDate() < depDtIniVen.GetDate())
    FalhaMensagemPrimeiro(tshRetorno, depDtIniVen, "DtIni<DtFin");
}

void TfrmFiltroRetornoCNAB::Vd_Operador() {
  if (rbtListaOper.Checked() && plat::EmptyString(ListaOperador))
    FalhaMensagemPrimeiro(tshRetorno, rbtListaOper, "Operador_Deve");
}

void TfrmFiltroRetornoCNAB::Vd_Fornecedor() {
  if (rbtListForn.Checked() && plat::EmptyString(ListaFornecedor)) Falha(tshBoletos, rbtListForn, "Forn_inf");
}

void TfrmFiltroRetornoCNAB::Vd_BancBene() {
  if (rbtListBancBene.Checked() && plat::EmptyString(ListaBancBene))
    Falha(tshBoletos, rbtListBancBene, "BancBene_inf");
}

void TfrmFiltroRetornoCNAB::Vd_docuIni() {
  if (plat::EmptyString(medDocIni.Text())) {
    if (!plat::EmptyString(medDocFin.Text())) Falha(tshBoletos, medDocIni, "NumeroIni_inf");
    return;
  }
  // Both ends are adjusted to the same width because the comparison below is between strings,
  // where a plain "10" would sort before "9".
  medDocIni.SetText(plat::Ajusta(medDocIni.Text(), 7));
  if (!plat::EmptyString(medDocFin.Text())) {
    medDocFin.SetText(plat::Ajusta(medDocFin.Text(), 7));
    if (medDocIni.Text() > medDocFin.Text()) Falha(tshBoletos, medDocIni, "NumeroIni_menor");
  }
}

void TfrmFiltroRetornoCNAB::Vd_docuFin() {
  if (!plat::EmptyString(medDocFin.Text())) medDocFin.SetText(plat::Ajusta(medDocFin.Text(), 7));
  if (plat::EmptyString(medDocFin.Text()) && !plat::EmptyString(medDocIni.Text()))
    FalhaMensagemPrimeiro(tshBoletos, medDocFin, "NumeroFin_inf");
}

// An open start is refused here and an open end in Vd_DtVencFin, so the two together allow both
// dates or neither.
void TfrmFiltroRetornoCNAB::Vd_DtVencIni() {
  const bool ini = !depDtVenIni.IsEmpty(), fin = !depDtVenFin.IsEmpty();
  if (!ini && fin) Falha(tshBoletos, depDtVenIni, "DtVencIni_inf");
  if (ini && fin && depDtVenFin.GetDate() < depDtVenIni.GetDate()) Falha(tshBoletos, depDtVenIni, "DtVencIni_menor");
}

void TfrmFiltroRetornoCNAB::Vd_DtVencFin() {
  if (depDtVenFin.IsEmpty() && !depDtVenIni.IsEmpty()) Falha(tshBoletos, depDtVenFin, "DtVencFin_inf");
}

void TfrmFiltroRetornoCNAB::Vd_FormPag() {
  if (rbtFPag.Checked() && plat::EmptyString(ListaTpBaixa)) Falha(tshBoletos, rbtFPag, "FormPag_inf");
}

void TfrmFiltroRetornoCNAB::ValidaDatas() {
  const std::pair<plat::TDateEditPlus*, plat::TTabSheet*> datas[] = {
      {&depDtIniVen, &tshRetorno}, {&depDtFinVen, &tshRetorno}, {&depDtVenIni, &tshBoletos}, {&depDtVenFin, &tshBoletos}};
  // The field's page first: the edit can take the focus only where the operator sees it.
  for (auto [data, page] : datas) {
    if (!data->IsValidDate()) pgcPadrao.SetActivePage(page);
    data->CheckValidDate();
  }
}

void TfrmFiltroRetornoCNAB::Vd_VrLiquIni() {
  // An unreadable value would go to the server as 0 and select everything.
  for (plat::TNumberEdit* n : {&nedVrLiqIni, &nedVrLiqFin}) {
    if (!n->IsValidNumber()) pgcPadrao.SetActivePage(&tshBoletos);
    n->CheckValidNumber();
  }
  // Blanks become "0" only after both texts have proved readable. A start of 100 with a blank end
  // therefore compares 0 with 100 and is refused, while two blanks give 0 to 0 and pass.
  for (plat::TNumberEdit* n : {&nedVrLiqIni, &nedVrLiqFin})
    if (plat::EmptyString(n->Text())) n->SetText("0");
  if (nedVrLiqFin.GetNumber() < nedVrLiqIni.GetNumber()) Falha(tshBoletos, nedVrLiqIni, "VrLiqu_menor");
}

// A start typed alone is copied to the end, after adjustment, making a range of one document. An
// end already typed is kept.
void TfrmFiltroRetornoCNAB::medDocIniExit() {
  medDocIni.SetText(plat::Ajusta(medDocIni.Text(), 7));
  if (plat::EmptyString(medDocFin.Text())) medDocFin.SetText(medDocIni.Text());
}

void TfrmFiltroRetornoCNAB::medDocFinExit() { medDocFin.SetText(plat::Ajusta(medDocFin.Text(), 7)); }

void TfrmFiltroRetornoCNAB::medNrRetornoExit() { medNrRetorno.SetText(plat::Ajusta(medNrRetorno.Text(), 10)); }

// --- confirmation ----------------------------------------------------------------------

std::vector<nlohmann::json> TfrmFiltroRetornoCNAB::ArgumentosGetCNABPag() const {
  // Position carries the meaning here: sbtConfirmaClick reads the lists back from indexes 1, 4, 5
  // and 10 and expects 14 entries, so a change in this order must be made there too. Amounts are
  // rounded to 2 decimals, as the edits allow.
  return {Browser().medCdEmpresa.Text(),
          ListaOperador,
          depDtIniVen.GetDate(),
          depDtFinVen.GetDate(),
          ListaFornecedor,
          ListaBancBene,
          medDocIni.Text(),
          medDocFin.Text(),
          depDtVenIni.GetDate(),
          depDtVenFin.GetDate(),
          ListaTpBaixa,
          plat::RoundDec(nedVrLiqIni.GetNumber(), 2),
          plat::RoundDec(nedVrLiqFin.GetNumber(), 2),
          medNrRetorno.Text()};
}

void TfrmFiltroRetornoCNAB::sbtConfirmaClick() {
  // Goes first because the checks after it compare the dates.
  ValidaDatas();
  Vd_DataDe();
  Vd_DataAte();
  Vd_DataDeAte();
  Vd_Operador();
  // Repeats the exit handler, so the number is adjusted even if the field was never left.
  medNrRetornoExit();
  Vd_Fornecedor();
  Vd_BancBene();
  // Must precede the two document checks: a start of 7 alone becomes the range 7 to 7 instead of
  // failing for a missing end.
  if (plat::EmptyString(medDocFin.Text())) medDocFin.SetText(medDocIni.Text());
  Vd_docuIni();
  Vd_docuFin();
  Vd_DtVencIni();
  Vd_DtVencFin();
  Vd_FormPag();
  Vd_VrLiquIni();
  if (rbtTodosOper.Checked()) ListaOperador.clear();
  if (rbtTForn.Checked()) ListaFornecedor.clear();
  if (rbtTdsBancBene.Checked()) ListaBancBene.clear();
  if (rbtTFormPag.Checked()) ListaTpBaixa.clear();

  Cli_pag00200::TfrmRetornoCNAB& browser = Browser();
  // A named vector is needed, because the call writes the server's changes back into it.
  std::vector<nlohmann::json> args = ArgumentosGetCNABPag();
  const nlohmann::json data = plat::CheckResultServ(browser.netRetornoCNAB->Call("GetCNABPag", args), true, 0);
  // The lists went by reference: what the server left in them is what was applied.
  if (args.size() == 14) {
    const auto back = [](const nlohmann::json& v, std::string& list) {
      if (v.is_string()) list = v.get<std::string>();
    };
    back(args[1], ListaOperador);
    back(args[4], ListaFornecedor);
    back(args[5], ListaBancBene);
    back(args[10], ListaTpBaixa);
  }
  browser.CarregaRetornos(data);
  // Comes after the load, so an exception in the call or in CarregaRetornos leaves Filtro as it
  // was. It also stores the lists as the server returned them.
  SetFiltroCampos();
  // A modal window ends through its result; on the "ESCONDE_FILTRO" path there is no modal loop to
  // end, so the form is closed, which hides it.
  if (Modal())
    SetModalResult(plat::mrOk);
  else
    Close();
}

// --- pickers ---------------------------------------------------------------------------

void TfrmFiltroRetornoCNAB::btpOperadorClick() {
  depDtIniVen.CheckValidDate();
  depDtFinVen.CheckValidDate();
  browser::OpenInto(qryOperador, cdsOperador,
                    {plat::StringField("CDOPERADOR", 12, "Código"), plat::StringField("NMOPERADOR", 40, "Nome")});
  // The third argument joins the caption and the text for an empty set with "|". The chosen codes
  // go to ListaOperador.
  plat::PesquisaLista(dtsOperador, "CDOPERADOR", msgPadrao.Msg("OPERADOR") + "|" + msgPadrao.Msg("Operador_NCadas"),
                      false, ListaOperador);
}

void TfrmFiltroRetornoCNAB::btnListFornClick() {
  browser::OpenInto(qryFornecedor, cdsFornecedor,
                    {plat::StringField("CDFORNECED", 21, "", false), plat::StringField("NMRAZSOCFORN", 40, "Razão Social"),
                     plat::StringField("NMFANTFORN", 40, "Nome Fantasia"), plat::StringField("IDTPIJURFORN", 1, "", false),
                     plat::StringField("NRINSJURFORN", 20, "Inscrição")});
  // The mask depends on IDTPIJURFORN of the same row, so that column must stay in the set although
  // it is not displayed. A null inscription shows as empty text instead of a bare mask.
  cdsFornecedor.SetGetText("NRINSJURFORN", [this](const plat::Field& f) {
    if (f.IsNull()) return std::string();
    return browser::FormatMaskText(browser::PictPess(cdsFornecedor.FieldByName("IDTPIJURFORN").AsString()), f.AsString());
  });
  plat::PesquisaLista(dtsFornecedor, "CDFORNECED", msgPadrao.Msg("Fornece") + "|" + msgPadrao.Msg("NFornece"), false,
                      ListaFornecedor);
}

void TfrmFiltroRetornoCNAB::btnBancBenefClick() {
  browser::OpenInto(qryBancBene, cdsBancBene,
                    {plat::StringField("CDBANCO", 3, "Código"), plat::StringField("NMBANCO", 30, "Nome")});
  plat::PesquisaLista(dtsBancBene, "CDBANCO", msgPadrao.Msg("BancBene") + "|" + msgPadrao.Msg("NBancBene"), false,
                      ListaBancBene);
}

void TfrmFiltroRetornoCNAB::btnPesqFPagClick() {
  browser::OpenInto(qryFormaPag, cdsFormaPag,
                    {plat::StringField("CDTPBAIXAPAG", 2, "Código"), plat::StringField("NMTPBAIXAPAG", 50, "Nome"),
                     plat::StringField("IDBAIXAUTILP", 1, "", false), plat::FloatField("VRMAXDOCCNAB", "", false)});
  // An empty set ends the operation here, so the picker below gets only a caption, without the "|"
  // text the others pass.
  if (cdsFormaPag.IsEmpty()) plat::MensErro(msgPadrao.Msg("tIPO_Nao_Ha"), true);
  plat::PesquisaLista(dtsFormaPag, "CDTPBAIXAPAG", msgPadrao.Msg("Fpag"), false, ListaTpBaixa);
}

// --- options ---------------------------------------------------------------------------

void TfrmFiltroRetornoCNAB::btfSaveOpcClick() {
  // The lists are put into Opcoes before the base saves, so they are there when it runs.
  // btfLoadOpcClick reads the same four keys, so renaming one would lose lists already saved.
  Opcoes.SetValue("stListOperador", ListaOperador);
  Opcoes.SetValue("stListForneced", ListaFornecedor);
  Opcoes.SetValue("stListBancBene", ListaBancBene);
  Opcoes.SetValue("stListTpBx", ListaTpBaixa);
  TfrmFiltroPadrao::btfSaveOpcClick();
}

void TfrmFiltroRetornoCNAB::btfLoadOpcClick() {
  // Nothing saved: the base says so, and the operator's lists stay as they are.
  if (!TfrmFiltroPadrao::LoadOpcoes()) return;
  // Read only after the base has loaded Opcoes; before that, Value would not reflect the saved
  // lists.
  ListaOperador = Opcoes.Value("stListOperador");
  ListaFornecedor = Opcoes.Value("stListForneced");
  ListaBancBene = Opcoes.Value("stListBancBene");
  ListaTpBaixa = Opcoes.Value("stListTpBx");
}

}  // namespace Cli_pag00201
