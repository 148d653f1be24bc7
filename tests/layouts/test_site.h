#pragma once
// A reader site over a bare import dialog, recording what the reader did to the controls.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/frm_importa_cnab.h"
#include "layouts/reader_site.h"

namespace testing_site {

class TestSite : public layouts::ReaderSite {
 public:
  Cli_pag00202::TfrmImportaCNAB dialog;
  std::string fileName;
  std::string companyCode = "01";
  bool confirmaEnabled = true;
  std::string dataArq;
  std::string status = "lendo...";
  long long gauge = 0;
  int repaints = 0;

  Cli_pag00202::TfrmImportaCNAB& Dialog() override { return dialog; }
  std::string FileName() const override { return fileName; }
  std::string CompanyCode() const override { return companyCode; }
  void DisableConfirma() override { confirmaEnabled = false; }
  void SetDataArq(const std::string& t) override { dataArq = t; }
  void AdvanceGauge(std::int64_t bytes) override { gauge += bytes; }
  void SetStatus(const std::string& t) override { status = t; }
  void ReportProgress(std::uint64_t, std::uint64_t) override {}
  void ProcessMessages() override { ++repaints; }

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
    auto& e = dialog.cdsErro;
    e.SetFiltered(false);  // every problem, not only those the grid shows for the current row
    for (e.First(); !e.Eof(); e.Next())
      out.push_back({e.FieldByName("CDLINHA").AsString(), e.FieldByName("DESCRICAO").AsString(),
                     e.FieldByName("CDGERAL").AsString()});
    return out;
  }
  // Value of a field on the n-th row (0-based, storage order) of the working set.
  std::string Cell(int row, const char* field) {
    auto& r = dialog.cdsRetorno;
    return r.CellDisplayText(row, r.FindFieldIndex(field));
  }
};

}  // namespace testing_site
