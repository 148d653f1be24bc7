#pragma once
// The command line's stand-in for the import dialog around a reader: the reading core,
// the controls a reader touches, and its look-ups and server calls, run against a
// database when one is given (offline they find nothing).
#include <cstdint>
#include <memory>
#include <string>

#include "layouts/core/reader_site.h"
#include "layouts/core/reading_core.h"
#include "platform/query/adoib_query.h"

namespace plat {
class TDataModule;
}
namespace srv {
class RetornoCNAB;
namespace db {
class Database;
}
}  // namespace srv

namespace cli {

class CliSite : public layouts::ReaderSite {
 public:
  CliSite();
  ~CliSite() override;

  layouts::ReadingCore core;
  std::string fileName, companyCode, bankCode, inscription;
  bool sbtConfirma = false;
  std::string edtDataArq;
  bool showProgress = false;  // on stderr, for a person watching a long read

  // The look-ups on the database, and the server calls as the operator would make them.
  void UseDatabase(const std::string& url, const std::string& operador);

  layouts::ReadingCore& Core() override { return core; }
  std::string FileName() const override { return fileName; }
  std::string CompanyCode() const override { return companyCode; }
  std::string CompanyInscription() const override { return inscription; }
  std::string BankCode() const override { return bankCode; }
  void DisableConfirma() override { sbtConfirma = false; }
  void SetDataArq(const std::string& text) override { edtDataArq = text; }
  void AdvanceGauge(std::int64_t) override {}
  void SetStatus(const std::string&) override {}
  void ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) override;
  void ProcessMessages() override {}
  bool CompanyHasBranch(const std::string& inscription) override;
  std::optional<std::string> AgencyOfAccount(const std::string& bank, const std::string& account) override;
  layouts::PayableKey GetChaveBolCaixa(std::string& companyReference, std::string& barCode, double doVrDoc) override;
  layouts::PayableKey GetBolBanrisul(std::string& barCode) override;

 private:
  std::unique_ptr<plat::TDataModule> lookups_;
  std::unique_ptr<srv::db::Database> database_;
  std::unique_ptr<srv::RetornoCNAB> server_;
  plat::TADOIBQuery qryEmprRelacFili_, qryAgenciaBanestes_;
};

}  // namespace cli
