#pragma once
// A reader site over a bare reading core, recording what the reader did to the controls.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <map>
#include <unistd.h>

#include "layouts/core/reader_site.h"
#include "layouts/core/reading_core.h"

namespace testing_site {

class TestSite : public layouts::ReaderSite {
 public:
  layouts::ReadingCore core;
  std::string fileName;
  std::string companyCode = "01";
  std::string inscription = "12345678000199";
  std::string bankCode = "237";
  std::vector<std::string> branches;                 // inscriptions of the company's branches
  std::map<std::string, std::string> agencies;       // account -> agency
  std::map<std::string, layouts::PayableKey> payables;  // bar code -> payable
  bool confirmaEnabled = true;
  std::string dataArq;
  std::string status = "lendo...";
  long long gauge = 0;
  int repaints = 0;

  layouts::ReadingCore& Core() override { return core; }
  std::string FileName() const override { return fileName; }
  std::string CompanyCode() const override { return companyCode; }
  std::string CompanyInscription() const override { return inscription; }
  std::string BankCode() const override { return bankCode; }
  void DisableConfirma() override { confirmaEnabled = false; }
  void SetDataArq(const std::string& t) override { dataArq = t; }
  void AdvanceGauge(std::int64_t bytes) override { gauge += bytes; }
  void SetStatus(const std::string& t) override { status = t; }
  void ReportProgress(std::uint64_t, std::uint64_t) override {}
  void ProcessMessages() override { ++repaints; }
  bool CompanyHasBranch(const std::string& i) override {
    return std::find(branches.begin(), branches.end(), i) != branches.end();
  }
  std::optional<std::string> AgencyOfAccount(const std::string&, const std::string& account) override {
    auto it = agencies.find(account);
    return it == agencies.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  layouts::PayableKey GetChaveBolCaixa(std::string&, std::string& barCode, double) override { return Payable(barCode); }
  layouts::PayableKey GetBolBanrisul(std::string& barCode) override { return Payable(barCode); }
  layouts::PayableKey Payable(const std::string& barCode) {
    auto it = payables.find(barCode);
    return it == payables.end() ? layouts::PayableKey{} : it->second;
  }

  // Writes the lines (CR LF) to a temporary file and names it in the site.
  void WriteFile(const std::vector<std::string>& lines, const std::string& ending = "\r\n") {
    static int n = 0;
    fileName = (std::filesystem::temp_directory_path() /
                ("cnab_site_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".txt"))
                   .string();
    std::ofstream out(fileName, std::ios::binary);
    for (const auto& l : lines) out << l << ending;
  }
  ~TestSite() override {
    if (!fileName.empty()) std::filesystem::remove(fileName);
  }

  struct Problem {
    std::string line, text, flag;
    bool operator==(const Problem&) const = default;
  };
  std::vector<Problem> Problems() {
    std::vector<Problem> out;
    auto& e = core.cdsErro;
    e.SetFiltered(false);  // every problem, not only those the grid shows for the current row
    for (e.First(); !e.Eof(); e.Next())
      out.push_back({e.FieldByName("CDLINHA").AsString(), e.FieldByName("DESCRICAO").AsString(),
                     e.FieldByName("CDGERAL").AsString()});
    return out;
  }
  // Value of a field on the n-th row (0-based, storage order) of the working set.
  std::string Cell(int row, const char* field) {
    auto& r = core.cdsRetorno;
    return r.CellDisplayText(row, r.FindFieldIndex(field));
  }
};

}  // namespace testing_site
