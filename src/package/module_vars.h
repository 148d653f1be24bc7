#pragma once
// Module variables through which the screens of the package find each other. Each lives
// in the namespace of its unit; the package starts and finishes the units explicitly, in
// order, so nothing here depends on the order of static initialisation.
#include <string>

namespace Cli_pag00200 {
class TfrmRetornoCNAB;
extern TfrmRetornoCNAB* frmRetornoCNAB;  // the browser; owns the server connection
extern bool boIdCriado;                  // a browser instance exists
extern bool boAtualiza;                  // an import ran: the browser reloads
void Initialization();
void Finalization();
}  // namespace Cli_pag00200

namespace Cli_pag00201 {
class TfrmFiltroRetornoCNAB;
extern TfrmFiltroRetornoCNAB* frmFiltroRetornoCNAB;
void Initialization();
void Finalization();
}  // namespace Cli_pag00201

namespace Cli_pag00202 {
class TfrmImportaCNAB;
extern TfrmImportaCNAB* frmImportaCNAB;  // the import dialog; the readers work on it
extern bool boIdCriado;
extern std::string stNrInsJurEmpr;  // inscription of the company the dialog was opened for
extern std::string stMensEstorno;   // "S": the last validated file holds reversals
extern std::string stGeraEstorno;   // "S": a reversal is being generated
extern std::string stCdBancCnab;    // CNAB code of the bank of the last look-up
void Initialization();
void Finalization();
}  // namespace Cli_pag00202
