#pragma once
// The readers' view of the import dialog: its own controls, its look-ups and the browser's
// connection for the server calls, and the busy window for the progress the operator sees
// (the progress panel stays hidden).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "layouts/core/reader_site.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00202 {

class TfrmImportaCNAB;

class DialogSite final : public layouts::ReaderSite {
 public:
  explicit DialogSite(TfrmImportaCNAB& dialog) : dialog_(dialog) {}
  layouts::ReadingCore& Core() override;
  std::string FileName() const override;
  std::string CompanyCode() const override;
  std::string CompanyInscription() const override;
  std::string BankCode() const override;
  void DisableConfirma() override;
  void SetDataArq(const std::string& text) override;
  void AdvanceGauge(std::int64_t bytes) override;
  void SetStatus(const std::string& text) override;
  void ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) override;
  void ProcessMessages() override;
  bool CompanyHasBranch(const std::string& inscription) override;
  std::optional<std::string> AgencyOfAccount(const std::string& bank, const std::string& account) override;
  layouts::PayableKey GetChaveBolCaixa(std::string& companyReference, std::string& barCode, double doVrDoc) override;
  layouts::PayableKey GetBolBanrisul(std::string& barCode) override;

 private:
  TfrmImportaCNAB& dialog_;
  layouts::PayableKey LoadKey(plat::RecordSet& receiver, const std::string& method, std::vector<nlohmann::json>& args);
};

}  // namespace Cli_pag00202
