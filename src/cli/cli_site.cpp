/*
 * Gives a reader its database look-ups and server calls when it runs from the command line. The
 * constructor sets the query texts, and UseDatabase later supplies the connection and the server
 * object. Until then each look-up or call answers with its empty result, so a file can be read
 * offline. Look-ups go through one connection and server calls through another, both opened on the
 * same URL.
 */
#include "cli/cli_site.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/hostdb/data_module.h"
#include "platform/query/lookup_queries.h"
#include "server/db/database.h"
#include "server/service/retorno_cnab.h"
#if defined(_WIN32)
#include <io.h>
#define CNAB_ISATTY _isatty
#define CNAB_FILENO _fileno
#else
#include <unistd.h>
#define CNAB_ISATTY isatty
#define CNAB_FILENO fileno
#endif

namespace cli {

namespace {

layouts::PayableKey KeyOf(const nlohmann::json& packet) {
  // The first row of the plain packet; an empty one gives empty texts.
  layouts::PayableKey key;
  if (!packet.is_object() || !packet.contains("fields") || !packet.contains("rows")) return key;
  const auto& rows = packet["rows"];
  if (!rows.is_array() || rows.empty()) return key;
  const auto& fields = packet["fields"];
  // Stops at the shorter of the field list and the row, so a row with missing cells is not read
  // past its end.
  for (std::size_t i = 0; i < fields.size() && i < rows[0].size(); ++i) {
    const std::string name = fields[i].value("name", "");
    const auto& cell = rows[0][i];
    // A null or numeric cell is skipped, which leaves that part of the key empty.
    if (!cell.is_string()) continue;
    if (name == "CDFILIAL") key.cdFilial = cell.get<std::string>();
    if (name == "NRLANBOLPAG") key.nrLanBolPag = cell.get<std::string>();
  }
  return key;
}

}  // namespace

CliSite::CliSite() {
  qryEmprRelacFili_.SetTexts(plat::lookup::EmprRelacFili());
  qryAgenciaBanestes_.SetTexts(plat::lookup::AgenciaBanestes());
}

// Defined here because the unique_ptr members need their forward-declared types complete to
// destroy them.
CliSite::~CliSite() = default;

void CliSite::UseDatabase(const std::string& url, const std::string& operador) {
  lookups_ = std::make_unique<plat::TDataModule>(url);
  qryEmprRelacFili_.SetConnection(&lookups_->Session());
  qryAgenciaBanestes_.SetConnection(&lookups_->Session());
  // The server object is built on *database_, so the database comes first; its earlier declaration
  // also makes it the later of the two to be destroyed.
  database_ = std::make_unique<srv::db::Database>(url);
  server_ = std::make_unique<srv::RetornoCNAB>(*database_, operador);
}

void CliSite::ReportProgress(std::uint64_t bytesRead, std::uint64_t fileSize) {
  // Only a person at a terminal wants a gauge; a pipe wants clean output.
  static const bool terminal = CNAB_ISATTY(CNAB_FILENO(stderr)) != 0;
  // The zero size test also protects the division below. For 512 of 2048 bytes the gauge shows
  // 25%, and the carriage return lets the next figure overwrite it.
  if (!showProgress || !terminal || fileSize == 0) return;
  std::fprintf(stderr, "\r%3d%%", static_cast<int>(bytesRead * 100 / fileSize));
  if (bytesRead >= fileSize) std::fprintf(stderr, "\n");
}

bool CliSite::CompanyHasBranch(const std::string& inscription) {
  if (!lookups_) return false;
  // The query is reused between calls, so it is closed before it gets new parameters and reopened
  // to fetch their rows.
  qryEmprRelacFili_.Close();
  qryEmprRelacFili_.ParamByName("P_CDEMPRESA").SetAsString(companyCode);
  qryEmprRelacFili_.ParamByName("P_NRINSJURFILI").SetAsString(inscription);
  qryEmprRelacFili_.Open();
  return !qryEmprRelacFili_.IsEmpty();
}

std::optional<std::string> CliSite::AgencyOfAccount(const std::string& bank, const std::string& account) {
  if (!lookups_) return std::nullopt;
  qryAgenciaBanestes_.Close();
  qryAgenciaBanestes_.ParamByName("P_CDBANCO").SetAsString(bank);
  qryAgenciaBanestes_.ParamByName("P_CDCONTCORR").SetAsString(account);
  qryAgenciaBanestes_.Open();
  // No row means no agency is known; with several rows, the one the query opens on decides.
  if (qryAgenciaBanestes_.IsEmpty()) return std::nullopt;
  return qryAgenciaBanestes_.FieldByName("CDAGENCIA").AsString();
}

layouts::PayableKey CliSite::GetChaveBolCaixa(std::string& companyReference, std::string& barCode, double doVrDoc) {
  if (!server_) return {};
  // Both texts are passed by reference, so a change the server call makes to them reaches the
  // reader.
  return KeyOf(server_->GetChaveBolCaixa(companyReference, barCode, doVrDoc));
}

layouts::PayableKey CliSite::GetBolBanrisul(std::string& barCode) {
  if (!server_) return {};
  return KeyOf(server_->GetBolBanrisul(barCode));
}

}  // namespace cli
