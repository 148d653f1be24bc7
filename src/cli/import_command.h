#pragma once
#include <functional>
#include <string>

#include "cli/output.h"

namespace Cli_pag00202 {
class TfrmImportaCNAB;
}

namespace cli {

struct ImportOptions {
  std::string file, empresa, banco;
  std::string server;    // [https://]host:port of an application server; empty: the embedded one
  std::string caFile;    // with https: the authority of the server's certificate; empty: the system's
  std::string db;        // the embedded server's database, or dtmDBGeral's with --server
  std::string operador = "DEMO", filial = "0001";
  bool yes = false;      // the import confirmed beforehand
  bool reimportar = false;  // importing again a file the server imported before, confirmed beforehand
  std::string estorno;   // "sim" / "nao": the answer to the reversal question; empty: asked
  std::string logDir;    // both log files of the read written here; empty: none
  Format format = Format::Table;
  std::string output;  // --output, for csv and xlsx
  bool printReview = true;
  // Set: the review, once the server validated it, goes here instead of to the
  // confirmation; its answer is the exit code.
  std::function<int(Cli_pag00202::TfrmImportaCNAB&)> afterReview;
};

// Exit codes of `import`, beside those of `read`.
enum ImportExit : int {
  kImported = 0,
  kNothingToImport = 1,  // nothing the server accepted: no payable settled
  kRefused = 5,          // the operator declined, or the server refused the login, validation or import
};

// The import dialog's whole work: read pass, validation, review, confirmation, reversal.
int RunImport(const ImportOptions& options);

}  // namespace cli
