#pragma once
// TfrmRotiGeral: the routine dialog with a confirm and a cancel button.
#include <string>

#include "platform/controls/buttons.h"
#include "platform/controls/form.h"

namespace plat {

class TfrmRotiGeral : public TForm {
 public:
  explicit TfrmRotiGeral(std::string name);

  TPanel panBotoes{this, "panBotoes"};
  TSpeedButton sbtConfirma{&panBotoes, "sbtConfirma", "Confirmar"};
  TSpeedButton sbtCancel{&panBotoes, "sbtCancel", "Cancelar"};

 protected:
  virtual void sbtConfirmaClick() {}
  virtual void sbtCancelClick();
};

}  // namespace plat
