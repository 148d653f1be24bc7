/*
 * Wires two dialog buttons to virtual handlers; cancelling stores mrCancel before closing, while
 * confirming does nothing until a derived dialog overrides it.
 */
#include "platform/controls/frm_roti_geral.h"

#include "platform/ui.h"

namespace plat {

TfrmRotiGeral::TfrmRotiGeral(std::string name) : TForm(std::move(name)) {
  panBotoes.Align = TAlign::Bottom;
  sbtConfirma.OnClick = [this] { sbtConfirmaClick(); };
  sbtCancel.OnClick = [this] { sbtCancelClick(); };
}

void TfrmRotiGeral::sbtCancelClick() {
  SetModalResult(mrCancel);
  Close();
}

}  // namespace plat
