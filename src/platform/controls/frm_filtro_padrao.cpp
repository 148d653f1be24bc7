/*
 * Base of the filter screens: its buttons confirm or cancel the form, and save or load Opcoes
 * under the operator and ScreenCode. FormCreate shows that code, so ScreenCode must be set before
 * Create runs.
 */
#include "platform/controls/frm_filtro_padrao.h"

#include <stdexcept>

#include "platform/controls/house_messages.h"
#include "platform/env/environment.h"
#include "platform/errors.h"
#include "platform/ui.h"

namespace plat {

TfrmFiltroPadrao::TfrmFiltroPadrao(std::string name) : TForm(std::move(name)) {
  panBotoes.Align = TAlign::Top;
  sbtConfirma.OnClick = [this] { sbtConfirmaClick(); };
  sbtCancela.OnClick = [this] { sbtCancelaClick(); };
  btfSaveOpc.OnClick = [this] { btfSaveOpcClick(); };
  btfLoadOpc.OnClick = [this] { btfLoadOpcClick(); };
}

void TfrmFiltroPadrao::FormCreate() {
  TForm::FormCreate();
  lblCodTela.SetCaption(ScreenCode);
}

void TfrmFiltroPadrao::FormKeyDown(int& key, Shift shift) {
  TForm::FormKeyDown(key, shift);
  if (key == VK_ESCAPE && shift == Shift()) {
    // The key is used up, so the focused control does not see Esc.
    key = 0;
    sbtCancela.Click();
  }
}

void TfrmFiltroPadrao::sbtConfirmaClick() { SetModalResult(mrOk); }

void TfrmFiltroPadrao::sbtCancelaClick() {
  // This already closes a modal form, and the Close below then does nothing; a form that is not
  // modal needs it.
  SetModalResult(mrCancel);
  Close();
}

void TfrmFiltroPadrao::btfSaveOpcClick() {
  try {
    SaveOptions(Operador(), ScreenCode, Opcoes);
  } catch (const std::exception& e) {
    std::string text = HouseMessages().Msg("OPCOES_ERRO");
    // The first "%s" takes the path and the next one the error, so the message needs both in that
    // order.
    text.replace(text.find("%s"), 2, OptionsFilePath().string());
    text.replace(text.find("%s"), 2, e.what());
    MensErro(text, true);
  }
  CurrentUi().MessageDlg(HouseMessages().Msg("OPCOES_GRAVADAS"), MsgType::Information, {MsgButton::Ok});
}

void TfrmFiltroPadrao::btfLoadOpcClick() { LoadOpcoes(); }

bool TfrmFiltroPadrao::LoadOpcoes() {
  if (LoadOptions(Operador(), ScreenCode, Opcoes)) return true;
  CurrentUi().MessageDlg(HouseMessages().Msg("OPCOES_NAO_HA"), MsgType::Information, {MsgButton::Ok});
  return false;
}

}  // namespace plat
