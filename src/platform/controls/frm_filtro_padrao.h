#pragma once
// TfrmFiltroPadrao: the filter dialog. Confirm and cancel, the screen code shown, and an
// option list (name=value) the operator saves and loads, kept per operator and screen.
#include <string>

#include "platform/controls/buttons.h"
#include "platform/controls/form.h"
#include "platform/controls/option_store.h"
#include "platform/messages.h"

namespace plat {

class TfrmFiltroPadrao : public TForm {
 public:
  explicit TfrmFiltroPadrao(std::string name);

  TMessages msgPadrao;
  OptionList Opcoes;

  TPanel panBotoes{this, "panBotoes"};
  TSpeedButton sbtConfirma{&panBotoes, "sbtConfirma", "Confirmar"};
  TSpeedButton sbtCancela{&panBotoes, "sbtCancela", "Cancelar"};
  TSpeedButton btfSaveOpc{&panBotoes, "btfSaveOpc", "Salvar opções"};
  TSpeedButton btfLoadOpc{&panBotoes, "btfLoadOpc", "Carregar opções"};
  TLabel lblCodTela{&panBotoes, "lblCodTela"};

  // Writes Opcoes for the logged-in operator and this screen.
  virtual void btfSaveOpcClick();
  // Reads them back into Opcoes; an operator with nothing saved is told so.
  virtual void btfLoadOpcClick();
  // Loads the saved options; false (after telling the operator) when there are none.
  bool LoadOpcoes();

 protected:
  void FormCreate() override;
  void FormKeyDown(int& key, Shift shift) override;
  virtual void sbtConfirmaClick();
  virtual void sbtCancelaClick();
};

}  // namespace plat
