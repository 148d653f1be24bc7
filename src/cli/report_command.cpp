/*
 * Produces one PDF from either of two sources, then reports the outcome through the exit code.
 * RunReport settles which source was given and fixes the PDF path, then hands over to one of two
 * helpers. A return file goes through the import command, whose after-review hook builds the
 * report from the dialog; an imported return is opened in a browser session and reported from
 * there. Both paths end in Write.
 */
#include "cli/report_command.h"

#include <filesystem>
#include <iostream>

#include "cli/import_command.h"
#include "cli/list_command.h"
#include "cli/read_command.h"
#include "platform/errors.h"
#include "report/browser_report.h"
#include "report/report_file.h"
#include "report/review_report.h"

namespace cli {

namespace {

// An empty string from WriteReportPdf means success; any other text is the problem to show. Both
// messages go to stderr.
int Write(const std::string& pdf, const report::ReturnReport& r) {
  if (const std::string problem = report::WriteReportPdf(pdf, r); !problem.empty()) {
    std::cerr << problem << "\n";
    return kFileUnusable;
  }
  std::cerr << report::Msg("PDF_GRAVADO", {pdf}) << "\n";
  return kOk;
}

int ReportOfFile(const ReportOptions& o, const std::string& pdf) {
  // The hook holds pdf by reference; that string belongs to RunReport and outlives this call.
  ImportOptions import;
  import.file = o.file;
  import.empresa = o.empresa;
  import.banco = o.banco;
  import.server = o.session.server;
  import.caFile = o.session.caFile;
  import.db = o.session.db;
  import.operador = o.session.operador;
  import.filial = o.session.filial;
  import.printReview = false;
  import.afterReview = [&pdf](Cli_pag00202::TfrmImportaCNAB& dialog) { return Write(pdf, report::ReportOfReview(dialog)); };
  return RunImport(import);
}

int ReportOfImported(const ReportOptions& o, const std::string& pdf) {
  BrowserSession s;
  if (int code = s.OpenReturn(o.session, o.empresa, o.retorno); code != kOk) return code;
  auto& b = s.browser();
  report::ReturnReport r;
  // The report is built inside RunEvent, so a false result means r may be incomplete and nothing
  // is written.
  if (!plat::RunEvent([&] { r = report::ReportOfSelectedReturn(b); })) return 5;
  return Write(pdf, r);
}

}  // namespace

void AddReportCommand(CLI::App& app, ReportOptions& o) {
  auto* cmd = app.add_subcommand(
      "report", "Relatório em PDF de um retorno: lido do arquivo (com a validação no servidor) ou já importado");
  auto* file = cmd->add_option("ARQUIVO", o.file, "Arquivo de retorno");
  auto* retorno = cmd->add_option("--retorno", o.retorno, "Número de um retorno importado (NRCNABPAG)");
  file->excludes(retorno);
  retorno->excludes(file);
  // The parser refuses --banco without ARQUIVO; the opposite case, ARQUIVO without --banco, is
  // left to RunReport.
  cmd->add_option("--banco", o.banco, "Código do banco (com ARQUIVO)")->needs(file);
  cmd->add_option("--empresa", o.empresa, "Código da empresa")->required();
  cmd->add_option("--pdf", o.pdf, "Arquivo PDF a gravar")->required();
  AddSessionOptions(*cmd, o.session);
  cmd->footer(
      "Códigos de saída: 0 relatório gravado; 1 retorno não encontrado; 2 uso incorreto; 3 banco sem leitor;\n"
      "4 arquivo de retorno inutilizável ou PDF não gravado; 5 recusado pelo servidor; 6 falha inesperada.");
}

int RunReport(const ReportOptions& o) {
  // Equal emptiness means neither source or both. With only --retorno 12, file is empty and
  // retorno is not, so the run goes on.
  if (o.file.empty() == o.retorno.empty()) {
    std::cerr << "Informe o ARQUIVO de retorno (com --banco) ou --retorno N.\n";
    return kUsage;
  }
  if (!o.file.empty() && o.banco.empty()) {
    std::cerr << "Com ARQUIVO, informe --banco.\n";
    return kUsage;
  }
  // Taken before the dialog moves the current directory to the return file's.
  std::error_code ec;
  std::string pdf = std::filesystem::absolute(o.pdf, ec).string();
  // With ec passed, a path that cannot be resolved is reported there, and the name as typed is
  // used instead.
  if (ec) pdf = o.pdf;
  return o.file.empty() ? ReportOfImported(o, pdf) : ReportOfFile(o, pdf);
}

}  // namespace cli
