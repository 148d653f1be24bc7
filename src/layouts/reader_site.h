#pragma once
// What a bank reader uses of the import dialog: the converters and the working set, the
// file name, the controls it may touch, and the progress it reports.
#include <cstdint>
#include <string>

namespace Cli_pag00202 {
class TfrmImportaCNAB;
}

namespace layouts {

class ReaderSite {
 public:
  virtual ~ReaderSite() = default;
  virtual Cli_pag00202::TfrmImportaCNAB& Dialog() = 0;  // converters, cdsRetorno, msgPadrao
  virtual std::string FileName() const = 0;             // medArquivo
  virtual std::string CompanyCode() const = 0;          // medCdEmpresa
  virtual void DisableConfirma() = 0;                   // sbtConfirma off: the file is unusable
  virtual void SetDataArq(const std::string& text) = 0; // edtDataArq
  virtual void AdvanceGauge(std::int64_t bytes) = 0;    // gauStatus
  virtual void SetStatus(const std::string& text) = 0;  // lblStatus
  virtual void ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) = 0;  // busy window
  virtual void ProcessMessages() = 0;
};

}  // namespace layouts
