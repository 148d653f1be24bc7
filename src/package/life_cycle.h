#pragma once
// Entry and screen life cycle: the browser created once and brought forward, the import
// dialog shown modally on a fresh instance after every close.
#include <string>

namespace Cli_pag00200 {
// Shows the browser, creating it when none exists.
void CriaRetornoCNAB();
}  // namespace Cli_pag00200

namespace Cli_pag00202 {
// Shows the import dialog modally for the company; returns when it has closed.
void CriaImportaCNAB(const std::string& cdEmpresa, const std::string& nmEmpresa, const std::string& nrInsJurEmpr);
}  // namespace Cli_pag00202

namespace pkg {
// IniProc without the C wrapper: CriaRetornoCNAB, any error shown to the operator.
void IniProc();
// Frees the screen instances still held (closed or not): the package is going.
void ReleaseScreens();
}  // namespace pkg
