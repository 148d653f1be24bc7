#pragma once
// The command line's stand-in for the import dialog's controls that a reader touches.
#include <cstdint>
#include <string>

#include "import/frm_importa_cnab.h"
#include "layouts/reader_site.h"

namespace cli {

class CliSite : public layouts::ReaderSite {
 public:
  Cli_pag00202::TfrmImportaCNAB dialog;
  std::string fileName, companyCode, bankCode;
  bool sbtConfirma = false;
  std::string edtDataArq;
  bool showProgress = false;  // on stderr, for a person watching a long read

  Cli_pag00202::TfrmImportaCNAB& Dialog() override { return dialog; }
  std::string FileName() const override { return fileName; }
  std::string CompanyCode() const override { return companyCode; }
  void DisableConfirma() override { sbtConfirma = false; }
  void SetDataArq(const std::string& text) override { edtDataArq = text; }
  void AdvanceGauge(std::int64_t) override {}
  void SetStatus(const std::string&) override {}
  void ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) override;
  void ProcessMessages() override {}
};

}  // namespace cli
