#include "import/dialog_site.h"

#include "import/frm_importa_cnab.h"
#include "platform/ui.h"

namespace Cli_pag00202 {

std::string DialogSite::FileName() const { return dialog_.medArquivo.Text(); }
std::string DialogSite::CompanyCode() const { return dialog_.medCdEmpresa.Text(); }
void DialogSite::DisableConfirma() { dialog_.sbtConfirma.SetEnabled(false); }
void DialogSite::SetDataArq(const std::string& text) { dialog_.edtDataArq.SetText(text); }

void DialogSite::AdvanceGauge(std::int64_t bytes) {
  dialog_.gauStatus.SetProgress(dialog_.gauStatus.Progress() + bytes);
}

void DialogSite::SetStatus(const std::string& text) { dialog_.lblStatus.SetCaption(text); }

void DialogSite::ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) {
  if (fileSize == 0) return;
  plat::CurrentUi().BusyProgress(static_cast<double>(bytesRead) / static_cast<double>(fileSize));
}

void DialogSite::ProcessMessages() { plat::CurrentUi().ProcessMessages(); }

}  // namespace Cli_pag00202
