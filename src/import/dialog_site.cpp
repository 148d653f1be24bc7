/*
 * Carries out what the readers ask of the import dialog. Company, bank and file are read at the
 * moment of each call, and status and progress go straight to the dialog or the busy window. The
 * two look-ups close and reconnect their query before each use. The two server calls share one
 * path that keeps the answer in a record set of the dialog and returns the payable's key from it.
 */
#include "import/dialog_site.h"

#include <nlohmann/json.hpp>

#include "import/frm_importa_cnab.h"
#include "import/host_lookups.h"
#include "package/module_vars.h"
#include "platform/env/server_connection.h"
#include "platform/server_result.h"
#include "platform/ui.h"

namespace Cli_pag00202 {

layouts::ReadingCore& DialogSite::Core() { return dialog_.Core(); }
std::string DialogSite::FileName() const { return dialog_.medArquivo.Text(); }
std::string DialogSite::CompanyCode() const { return dialog_.medCdEmpresa.Text(); }
std::string DialogSite::CompanyInscription() const { return stNrInsJurEmpr; }
std::string DialogSite::BankCode() const { return dialog_.medCdBanco.Text(); }
void DialogSite::DisableConfirma() { dialog_.sbtConfirma.SetEnabled(false); }
void DialogSite::SetDataArq(const std::string& text) { dialog_.edtDataArq.SetText(text); }

// Takes the bytes read since the last call and adds them, whereas ReportProgress takes the running
// total.
void DialogSite::AdvanceGauge(std::int64_t bytes) {
  dialog_.gauStatus.SetProgress(dialog_.gauStatus.Progress() + bytes);
}

void DialogSite::SetStatus(const std::string& text) { dialog_.lblStatus.SetCaption(text); }

void DialogSite::ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) {
  // An empty file has no fraction to show and would divide by zero. Otherwise 512 of 2048 bytes
  // reports 0.25.
  if (fileSize == 0) return;
  plat::CurrentUi().BusyProgress(static_cast<double>(bytesRead) / static_cast<double>(fileSize));
}

void DialogSite::ProcessMessages() { plat::CurrentUi().ProcessMessages(); }

// False also when the connection fails, so the caller cannot tell that from an unknown branch.
bool DialogSite::CompanyHasBranch(const std::string& inscription) {
  plat::TADOIBQuery& q = dialog_.qryEmprRelacFili;
  q.Close();
  if (!ConnectLookup(q)) return false;
  q.ParamByName("P_CDEMPRESA").SetAsString(dialog_.medCdEmpresa.Text());
  q.ParamByName("P_NRINSJURFILI").SetAsString(inscription);
  q.Open();
  return !q.IsEmpty();
}

// No value means no connection or no such account; an account found with a blank agency gives an
// empty text instead.
std::optional<std::string> DialogSite::AgencyOfAccount(const std::string& bank, const std::string& account) {
  plat::TADOIBQuery& q = dialog_.qryAgenciaBanestes;
  q.Close();
  if (!ConnectLookup(q)) return std::nullopt;
  q.ParamByName("P_CDBANCO").SetAsString(bank);
  q.ParamByName("P_CDCONTCORR").SetAsString(account);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.FieldByName("CDAGENCIA").AsString();
}

// The arguments are passed by reference because the call may change them, and the callers read
// them back afterwards.
layouts::PayableKey DialogSite::LoadKey(plat::RecordSet& receiver, const std::string& method,
                                        std::vector<nlohmann::json>& args) {
  nlohmann::json answer = dialog_.Net().Call(method, args);
  // An answer wrapped with "ok" is checked and unwrapped first; a bare packet goes straight to the
  // test for "fields".
  if (answer.is_object() && answer.contains("ok")) answer = plat::CheckResultServ(answer, true, 0);
  if (answer.is_object() && answer.contains("fields")) receiver.LoadPacket(answer);
  else receiver.EmptyDataSet();
  // An empty packet gives empty texts.
  return {receiver.FieldByName("CDFILIAL").AsString(), receiver.FieldByName("NRLANBOLPAG").AsString()};
}

// Both texts go in and out: when the server's version is a string it replaces the caller's,
// otherwise the caller's stays. The amount only goes in.
layouts::PayableKey DialogSite::GetChaveBolCaixa(std::string& companyReference, std::string& barCode,
                                                 double doVrDoc) {
  std::vector<nlohmann::json> args{companyReference, barCode, doVrDoc};
  layouts::PayableKey key = LoadKey(dialog_.cdsChaveBolCaixa, "GetChaveBolCaixa", args);
  if (args[0].is_string()) companyReference = args[0].get<std::string>();
  if (args[1].is_string()) barCode = args[1].get<std::string>();
  return key;
}

layouts::PayableKey DialogSite::GetBolBanrisul(std::string& barCode) {
  std::vector<nlohmann::json> args{barCode};
  layouts::PayableKey key = LoadKey(dialog_.cdsBolBanrisul, "GetBolBanrisul", args);
  if (args[0].is_string()) barCode = args[0].get<std::string>();
  return key;
}

}  // namespace Cli_pag00202
