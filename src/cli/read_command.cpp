// `read`: the reader alone, as the import dialog runs it before validation.
#include "cli/read_command.h"

#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "cli/cli_host.h"
#include "cli/cli_site.h"
#include "cli/user_errors.h"
#include "import/reader_dispatch.h"
#include "import/review_rules.h"
#include "layouts/core/frame.h"
#include "platform/line_reader.h"
#include "platform/text.h"

namespace cli {

namespace {

// Where the reader stopped and why. It is held in an optional, which stays empty when no
// ReaderError was thrown.
struct Failure {
  long long line;
  std::string message;
};

// The outer object is written by hand so that WriteRowsJson can stream both arrays into it. The
// failure key appears only when the read broke off, so a consumer can test for its presence.
void PrintJson(CliSite& site, const std::optional<Failure>& failure) {
  std::cout << "{\"rows\": ";
  WriteRowsJson(std::cout, site.core.cdsRetorno);
  std::cout << ",\n\"errors\": ";
  WriteRowsJson(std::cout, site.core.cdsErro, {"CDLINHA", "DESCRICAO", "CDGERAL"});
  std::cout << ",\n\"sbtConfirma\": " << (site.sbtConfirma ? "true" : "false")
            << ",\n\"edtDataArq\": " << nlohmann::json(site.edtDataArq).dump();
  if (failure)
    std::cout << ",\n\"failure\": " << nlohmann::json{{"line", failure->line}, {"message", failure->message}}.dump();
  std::cout << "}\n";
}

void PrintForPeople(CliSite& site, Format format) {
  auto& rows = site.core.cdsRetorno;
  // The table shows only rows where BOLETO has a value, and the filter stays on afterwards.
  rows.SetFilter("NOT BOLETO IS NULL");
  rows.SetFiltered(true);
  // The dialog's grid, before the server completes it; the occurrences are in the problems.
  const std::vector<std::string> shown = {"CDLINHA",     "IDSITUCNABP", "DTVENCIMENTO", "VRACRESCIMO", "VRDESCONTO",
                                          "DTPAGAMENTO", "VRPAGO",      "NOSSONUMERO",  "NRLANBOLPAG"};
  // CSV takes the full set instead: the filter comes off and the list of shown columns is not
  // used.
  if (format == Format::Csv) {
    rows.SetFiltered(false);
    PrintCsv(std::cout, rows);
    return;
  }
  PrintTable(std::cout, rows, shown, {"VRACRESCIMO", "VRDESCONTO"});
  std::cout << "\n" << site.core.cdsErro.RecordCount() << " ocorrência(s) do arquivo\n";
  PrintTable(std::cout, site.core.cdsErro, {"CDLINHA", "DESCRICAO"});
  std::cout << "\nImportar: " << (site.sbtConfirma ? "sim" : "não") << "\n";
}

}  // namespace

int RunRead(const ReadOptions& o) {
  // Missing, a folder or empty: a file problem, told as import tells it.
  if (const std::string problem = ReturnFileProblem(o.file); !problem.empty()) {
    std::cerr << problem << "\n";
    return kFileUnusable;
  }
  CliSite site;
  Cli_pag00202::ShowReviewTexts(site.core.cdsRetorno, site.core.cdsErro, site.core.msgPadrao);
  // The reader receives nothing but the site, so these values and the database must be in place
  // before it is called.
  site.fileName = o.file;
  site.companyCode = o.empresa;
  site.bankCode = o.banco;
  site.inscription = o.inscricao;
  site.showProgress = o.format == Format::Table;
  if (!o.db.empty()) {
    try {
      site.UseDatabase(DatabaseUrl(o.db), o.operador);
    } catch (const std::exception& e) {
      std::cerr << "Banco de dados " << o.db << " não pôde ser aberto: " << e.what() << "\n";
      // A database that cannot be opened counts as wrong use, code 2, and not as an unusable
      // return file.
      return kUsage;
    }
  }

  auto reader = Cli_pag00202::ReaderFor({o.cnabCode, o.padrao, o.layout});
  // An empty result means no reader fits this code, standard and layout; it has to be tested
  // before reader is called below.
  if (!reader) {
    std::cerr << site.core.msgPadrao.Msg("RETORNO_INV") << "\n";
    return kNoReader;
  }
  // Importable until shown otherwise: the ReaderError branch withdraws it.
  site.sbtConfirma = true;
  site.edtDataArq.clear();
  std::optional<Failure> failure;
  try {
    reader(site);
  } catch (const plat::FileError& e) {
    // Nothing has been printed to stdout at this point, and nothing will be. A ReaderError, by
    // contrast, goes on to the output.
    std::cerr << e.what() << "\n";
    return kFileUnusable;
  } catch (const layouts::ReaderError& e) {
    // The rows read so far are printed; the file cannot be imported as it is.
    failure = Failure{e.line(), e.what()};
    site.sbtConfirma = false;
    std::cerr << layouts::ReadFailureText(site.core.msgPadrao, e) << "\n";
  }
  // Runs after a broken read as well, and before the printing, so that the output is made from the
  // set once pending work is posted.
  layouts::PostPending(site.core.cdsRetorno);

  // With print off stdout stays empty and the exit code is the only result.
  if (!o.print) {
  } else if (o.format == Format::Json) {
    PrintJson(site, failure);
  } else {
    PrintForPeople(site, o.format);
  }
  // Code 4 even though the rows were printed: output on stdout does not mean the read was
  // complete.
  return failure ? kFileUnusable : kOk;
}

}  // namespace cli
