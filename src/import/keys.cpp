// The dialog's keys: Ctrl+Enter imports, Esc leaves unless a read is waiting to be imported.
#include "import/frm_importa_cnab.h"

namespace Cli_pag00202 {

// Esc is taken as a key, not as the character it types: a window toolkit need not type one.
void TfrmImportaCNAB::FormKeyDown(int& key, plat::Shift shift) {
  TfrmRotiGeral::FormKeyDown(key, shift);
  if (key == plat::VK_RETURN && shift.Has(plat::ShiftKey::Ctrl)) {
    key = 0;
    if (sbtConfirma.Enabled()) sbtConfirma.Click();
  } else if (key == plat::VK_ESCAPE && shift == plat::Shift()) {
    key = 0;
    if (sbtConfirma.Enabled() || cdsRetorno.IsEmpty()) sbtCancel.Click();
  }
}

void TfrmImportaCNAB::FormKeyPress(char& key) { TfrmRotiGeral::FormKeyPress(key); }

}  // namespace Cli_pag00202
