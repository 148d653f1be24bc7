#pragma once
// The readers' view of the import dialog: its own controls, and the busy window for the
// progress the operator sees (the progress panel stays hidden).
#include "layouts/reader_site.h"

namespace Cli_pag00202 {

class TfrmImportaCNAB;

class DialogSite final : public layouts::ReaderSite {
 public:
  explicit DialogSite(TfrmImportaCNAB& dialog) : dialog_(dialog) {}
  TfrmImportaCNAB& Dialog() override { return dialog_; }
  std::string FileName() const override;
  std::string CompanyCode() const override;
  void DisableConfirma() override;
  void SetDataArq(const std::string& text) override;
  void AdvanceGauge(std::int64_t bytes) override;
  void SetStatus(const std::string& text) override;
  void ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) override;
  void ProcessMessages() override;

 private:
  TfrmImportaCNAB& dialog_;
};

}  // namespace Cli_pag00202
