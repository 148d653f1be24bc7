// The dialog's keys: Ctrl+Enter imports, Esc leaves unless a read is waiting to be imported.
#include "import/frm_importa_cnab.h"

namespace Cli_pag00202 {

void TfrmImportaCNAB::FormKeyDown(int& key, plat::Shift shift) {
  TfrmRotiGeral::FormKeyDown(key, shift);
  if (key == plat::VK_RETURN && shift.Has(plat::ShiftKey::Ctrl)) {
    key = 0;
    if (sbtConfirma.Enabled()) sbtConfirma.Click();
  }
}

void TfrmImportaCNAB::FormKeyPress(char& key) {
  TfrmRotiGeral::FormKeyPress(key);
  if (key != static_cast<char>(plat::VK_ESCAPE)) return;
  key = 0;
  if (sbtConfirma.Enabled() || cdsRetorno.IsEmpty()) sbtCancel.Click();
}

}  // namespace Cli_pag00202
