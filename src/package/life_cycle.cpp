#include "package/life_cycle.h"

#include <memory>

#include "browser/frm_filtro_retorno_cnab.h"
#include "browser/frm_retorno_cnab.h"
#include "import/frm_importa_cnab.h"
#include "package/module_vars.h"
#include "platform/errors.h"
#include "platform/ui.h"

namespace {

// The instances; a closed one stays here, unused, until the next creation replaces it,
// so nothing frees a form while one of its own handlers runs.
std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> g_browser;
std::unique_ptr<Cli_pag00202::TfrmImportaCNAB> g_import;

struct Hourglass {
  Hourglass() { plat::CurrentUi().SetHourglass(true); }
  ~Hourglass() { plat::CurrentUi().SetHourglass(false); }
};

// The application object's CreateForm: a form whose creation fails is not kept.
template <class T>
T* Create(std::unique_ptr<T>& slot) {
  slot.reset();
  auto form = std::make_unique<T>();
  form->Create();
  slot = std::move(form);
  return slot.get();
}

}  // namespace

namespace Cli_pag00200 {

void CriaRetornoCNAB() {
  Hourglass cursor;
  if (!boIdCriado) {
    frmRetornoCNAB = nullptr;
    frmRetornoCNAB = Create(g_browser);
    boIdCriado = true;
  }
  frmRetornoCNAB->SetWindowState(plat::WindowState::Normal);
  frmRetornoCNAB->Show();
}

}  // namespace Cli_pag00200

namespace Cli_pag00202 {

void CriaImportaCNAB(const std::string& cdEmpresa, const std::string& nmEmpresa, const std::string& nrInsJurEmpr) {
  if (!boIdCriado) {
    frmImportaCNAB = nullptr;
    frmImportaCNAB = Create(g_import);
    boIdCriado = true;
  }
  frmImportaCNAB->medCdEmpresa.SetText(cdEmpresa);
  frmImportaCNAB->edtNmEmpresa.SetText(nmEmpresa);
  stNrInsJurEmpr = nrInsJurEmpr;
  frmImportaCNAB->panProgresso.SetVisible(false);
  frmImportaCNAB->SetWindowState(plat::WindowState::Normal);
  frmImportaCNAB->ShowModal();
}

}  // namespace Cli_pag00202

namespace pkg {

void IniProc() { plat::RunEvent(Cli_pag00200::CriaRetornoCNAB); }

void ReleaseScreens() {
  Cli_pag00202::frmImportaCNAB = nullptr;
  g_import.reset();
  Cli_pag00200::frmRetornoCNAB = nullptr;
  g_browser.reset();
  Cli_pag00200::boIdCriado = false;
  Cli_pag00202::boIdCriado = false;
  // The filter dialog and its remembered filter live as long as the package.
  Cli_pag00201::LiberaFiltroRetornoCNAB();
}

}  // namespace pkg
