/*
 * Runs a browse-and-edit window over one data source. The toolbar and menu handlers check the
 * record set, switch pages where needed and move the set into or out of insert and edit. The data
 * source's state callback then decides which controls are enabled, so the handlers never enable or
 * disable anything themselves. The handlers repeat the state checks, so a call made at the wrong
 * moment does nothing.
 */
#include "platform/controls/frm_padrao.h"

#include "platform/controls/lookups.h"
#include "platform/controls/house_messages.h"

namespace plat {

TfrmPadrao::TfrmPadrao(std::string name) : TForm(std::move(name)) {
  Style = FormStyle::MdiChild;
  panBotoes.Align = TAlign::Top;
  panNavegador.Align = TAlign::Bottom;
  pgcPadrao.Align = TAlign::Client;
  // Button and menu item get the same lambda, and it calls a virtual handler, so a screen's
  // override runs from both.
  sbtIncluir.OnClick = mnuIncluir.OnClick = [this] { sbtIncluirClick(); };
  sbtAlterar.OnClick = mnuAlterar.OnClick = [this] { sbtAlterarClick(); };
  sbtExcluir.OnClick = mnuExcluir.OnClick = [this] { sbtExcluirClick(); };
  sbtConfirmar.OnClick = mnuConfirmar.OnClick = [this] { sbtConfirmarClick(); };
  sbtCancelar.OnClick = mnuCancelar.OnClick = [this] { sbtCancelarClick(); };
  sbtProcurar.OnClick = [this] { sbtProcurarClick(); };
  sbtVerificar.OnClick = [this] { sbtVerificarClick(); };
  sbtSair.OnClick = [this] { Close(); };
  mnuFolhaDados.OnClick = [this] { mnuFolhaDadosClick(); };
  mnuFormulario.OnClick = [this] { mnuFormularioClick(); };
  dtsPadrao.OnStateChange = [this] { dtsPadraoStateChange(); };
  pgcPadrao.OnChange = [this] { pgcPadraoChange(); };
  dbgPadrao.ReadOnly = true;
}

void TfrmPadrao::FormCreate() {
  TForm::FormCreate();
  pgcPadrao.SetActivePage(&tshFolhaDados);
  mnuFolhaDados.SetChecked(true);
  // Sets the controls for the state the source has now, without waiting for its first change
  // notice.
  dtsPadraoStateChange();
}

void TfrmPadrao::FormClose(CloseAction& action) {
  TForm::FormClose(action);
  // Set after the base call, so Free replaces whatever the base chose.
  action = CloseAction::Free;
}

void TfrmPadrao::sbtIncluirClick() {
  RecordSet* set = dtsPadrao.DataSet();
  if (!set || !set->Active()) return;
  // The page is switched first so that SelectFirst works on the page being shown.
  pgcPadrao.SetActivePage(&tshFormulario);
  set->Append();
  SelectFirst(&tshFormulario);
}

void TfrmPadrao::sbtAlterarClick() {
  RecordSet* set = dtsPadrao.DataSet();
  // Editing needs a current row, so an empty set is refused here, while sbtIncluirClick accepts
  // one.
  if (!set || !set->Active() || set->IsEmpty()) return;
  pgcPadrao.SetActivePage(&tshFormulario);
  set->Edit();
  SelectFirst(&tshFormulario);
}

void TfrmPadrao::sbtExcluirClick() {
  RecordSet* set = dtsPadrao.DataSet();
  if (!set || !set->Active() || set->IsEmpty()) return;
  // Any answer other than Yes keeps the record.
  if (HouseMessages().ShowMsg("CONF_EXCLUI", MsgType::Confirmation, {MsgButton::Yes, MsgButton::No}) == mrYes)
    set->Delete();
}

void TfrmPadrao::sbtConfirmarClick() {
  RecordSet* set = dtsPadrao.DataSet();
  if (set && (set->State() == DataSetState::Insert || set->State() == DataSetState::Edit)) set->Post();
}

void TfrmPadrao::sbtCancelarClick() {
  RecordSet* set = dtsPadrao.DataSet();
  if (set && (set->State() == DataSetState::Insert || set->State() == DataSetState::Edit)) set->Cancel();
}

void TfrmPadrao::sbtProcurarClick() {
  // The result is dropped because Procura itself tells the operator when nothing matches.
  if (RecordSet* set = dtsPadrao.DataSet()) Procura(*set);
}

void TfrmPadrao::dtsPadraoStateChange() {
  RecordSet* set = dtsPadrao.DataSet();
  const DataSetState state = dtsPadrao.State();
  const bool editing = state == DataSetState::Insert || state == DataSetState::Edit;
  // An open set without rows, in Browse, leaves Incluir enabled but Alterar, Excluir and Procurar
  // disabled.
  const bool rows = set && set->Active() && !set->IsEmpty();
  const auto both = [](TSpeedButton& b, TMenuItem& m, bool on) {
    b.SetEnabled(on);
    m.SetEnabled(on);
  };
  both(sbtIncluir, mnuIncluir, state == DataSetState::Browse);
  both(sbtAlterar, mnuAlterar, state == DataSetState::Browse && rows);
  both(sbtExcluir, mnuExcluir, state == DataSetState::Browse && rows);
  both(sbtConfirmar, mnuConfirmar, editing);
  both(sbtCancelar, mnuCancelar, editing);
  sbtProcurar.SetEnabled(!editing && rows);
  // Navigation is locked during insert and edit, so the cursor cannot leave a record with pending
  // changes this way.
  dbnPadrao.SetEnabled(!editing);
}

void TfrmPadrao::pgcPadraoChange() {
  mnuFolhaDados.SetChecked(pgcPadrao.ActivePage() == &tshFolhaDados);
  mnuFormulario.SetChecked(pgcPadrao.ActivePage() == &tshFormulario);
}

void TfrmPadrao::mnuFolhaDadosClick() { pgcPadrao.SelectPage(&tshFolhaDados); }
void TfrmPadrao::mnuFormularioClick() { pgcPadrao.SelectPage(&tshFormulario); }

}  // namespace plat
