// Every built reader on any bytes: nothing may raise but a file error, and the walk ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "layouts/catalogue/catalogue.h"
#include "layouts/core/frame.h"
#include "layouts/core/reader_site.h"
#include "layouts/core/reading_core.h"
#include "layouts/procedures.h"
#include "platform/text.h"

namespace {

// Runs the catalogue's readers that have a procedure over the input, written to a temporary file.
// FuzzSite plays the window and the database: company and bank are fixed, progress calls do
// nothing, and lookups are computed from their arguments, so the same input gets the same answers
// on each run. What a reader leaves in the site's core is then posted and packed.
class FuzzSite final : public layouts::ReaderSite {
 public:
  explicit FuzzSite(std::string file) : file_(std::move(file)) {}
  layouts::ReadingCore core;
  layouts::ReadingCore& Core() override { return core; }
  std::string FileName() const override { return file_; }
  std::string CompanyCode() const override { return "01"; }
  std::string CompanyInscription() const override { return "11222333000181"; }
  std::string BankCode() const override { return "237"; }
  void DisableConfirma() override {}
  void SetDataArq(const std::string&) override {}
  void AdvanceGauge(std::int64_t) override {}
  void SetStatus(const std::string&) override {}
  void ReportProgress(std::uint64_t, std::uint64_t) override {}
  void ProcessMessages() override {}
  // Parity lets the input reach both answers: 14 characters give true, 15 give false.
  bool CompanyHasBranch(const std::string& inscription) override { return inscription.size() % 2 == 0; }
  std::optional<std::string> AgencyOfAccount(const std::string&, const std::string& account) override {
    // The empty test must precede account[0]. A leading zero plays the unknown account; "12345678"
    // answers "12345".
    if (account.empty() || account[0] == '0') return std::nullopt;
    return plat::Left(account, 5);  // by characters: a database answers valid text
  }
  layouts::PayableKey GetChaveBolCaixa(std::string&, std::string& barCode, double) override { return Key(barCode); }
  layouts::PayableKey GetBolBanrisul(std::string& barCode) override { return Key(barCode); }

 private:
  static layouts::PayableKey Key(const std::string& barCode) {
    // An empty or blank-led bar code gives an empty key, so readers also meet the not-found case;
    // substr shortens to what is there when fewer than 10 bytes remain.
    if (barCode.empty() || barCode[0] == ' ') return {};
    return {"0001", barCode.substr(0, 10)};
  }
  std::string file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/cnab_reader_fuzz_" + std::to_string(::getpid()) + ".txt";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  for (const layouts::CatalogueEntry& entry : layouts::Catalogue()) {
    layouts::ReaderProcedure read = layouts::ProcedureOf(entry.procedure);
    if (!read) continue;
    // A new site for each reader keeps one reader's rows out of the next one's result.
    FuzzSite site(path);
    read(site);  // anything raised is a finding
    layouts::PostPending(site.core.cdsRetorno);
    site.core.cdsRetorno.ToPacket();
  }
  return 0;
}
