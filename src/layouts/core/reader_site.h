#pragma once
// Everything a bank reader may use, for all the readers: the reading core (working set,
// converters, messages), what the dialog knows of the import (file, company, bank), the
// controls a reader touches, the progress it reports, and its look-ups and server calls.
// A reader never sees the dialog.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace layouts {

class ReadingCore;

// The payable a server call found for a bar code; empty texts when none.
struct PayableKey {
  std::string cdFilial, nrLanBolPag;
};

class ReaderSite {
 public:
  virtual ~ReaderSite() = default;
  virtual ReadingCore& Core() = 0;
  virtual std::string FileName() const = 0;            // medArquivo
  virtual std::string CompanyCode() const = 0;         // medCdEmpresa
  virtual std::string CompanyInscription() const = 0;  // stNrInsJurEmpr
  virtual std::string BankCode() const = 0;            // medCdBanco
  virtual void DisableConfirma() = 0;                  // sbtConfirma off: the file is unusable
  virtual void SetDataArq(const std::string& text) = 0;  // edtDataArq
  virtual void AdvanceGauge(std::int64_t bytes) = 0;     // gauStatus
  virtual void SetStatus(const std::string& text) = 0;   // lblStatus
  virtual void ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) = 0;  // busy window
  virtual void ProcessMessages() = 0;

  // qryEmprRelacFili: whether the company has a branch of that inscription.
  virtual bool CompanyHasBranch(const std::string& inscription) = 0;
  // qryAgenciaBanestes: CDAGENCIA of the account at the bank, when registered.
  virtual std::optional<std::string> AgencyOfAccount(const std::string& bank, const std::string& account) = 0;
  // The server's look-ups of a segment J by bar code (arguments by reference).
  virtual PayableKey GetChaveBolCaixa(std::string& companyReference, std::string& barCode, double doVrDoc) = 0;
  virtual PayableKey GetBolBanrisul(std::string& barCode) = 0;
};

// A failure that escaped a reader's handling of one line: the line and what happened.
// The rows read before it stay in the working set.
class ReaderError : public std::runtime_error {
 public:
  ReaderError(long long line, const std::string& what) : std::runtime_error(what), line_(line) {}
  long long line() const { return line_; }

 private:
  long long line_;
};

}  // namespace layouts
