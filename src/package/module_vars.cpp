/*
 * Defines the variables the screens share, with a start and a finish for each unit that can be run
 * again within one process.
 */
#include "package/module_vars.h"

namespace Cli_pag00200 {
TfrmRetornoCNAB* frmRetornoCNAB = nullptr;
bool boIdCriado = false;
bool boAtualiza = false;
void Initialization() { boIdCriado = false; }
void Finalization() {}
}  // namespace Cli_pag00200

namespace Cli_pag00201 {
TfrmFiltroRetornoCNAB* frmFiltroRetornoCNAB = nullptr;
void Initialization() {}
void Finalization() {}
}  // namespace Cli_pag00201

namespace Cli_pag00202 {
TfrmImportaCNAB* frmImportaCNAB = nullptr;
bool boIdCriado = false;
std::string stNrInsJurEmpr;
std::string stMensEstorno = "N";
std::string stGeraEstorno = "N";
std::string stCdBancCnab;

// Restores the "N" flags that Finalization empties.
void Initialization() {
  boIdCriado = false;
  stMensEstorno = "N";
  stGeraEstorno = "N";
}

void Finalization() {
  // Released, as the unit's strings are when the package goes.
  std::string().swap(stNrInsJurEmpr);
  // Swapping with a temporary gives up the buffer, which clear() may keep.
  std::string().swap(stMensEstorno);
  std::string().swap(stGeraEstorno);
  std::string().swap(stCdBancCnab);
}
}  // namespace Cli_pag00202
