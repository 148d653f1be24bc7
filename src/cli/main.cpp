// cnab-retorno: the import dialog's work on the command line.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/browser_commands.h"  // the browser's commands (list, show) register here
#include "cli/demo_command.h"
#include "cli/detect_command.h"
#include "cli/dump_command.h"
#include "cli/export_output.h"
#include "cli/import_command.h"
#include "cli/pt_formatter.h"
#include "cli/read_command.h"
#include "cli/report_command.h"
#include "cli/user_errors.h"
#include "package/units.h"

namespace {

// The codes 0, 1 and 5 are the values of ImportExit, so a change there has to be made in this text
// too.
const char* kImportExitCodes =
    "Códigos de saída: 0 importado; 1 nada a importar (nenhum boleto aceito pelo servidor);\n"
    "2 uso incorreto; 3 banco não informado, não cadastrado ou sem leitor; 4 arquivo inutilizável\n"
    "(ausente, pasta, vazio, ilegível ou recusado pelo leitor) ou log não gravado; 5 recusado (pelo\n"
    "operador, ou pelo servidor no login, na validação ou na importação); 6 falha inesperada (a\n"
    "mensagem diz qual).";

// The package's units, readers included, start in their order before any work, and
// finish in reverse: the same list the desktop program loads.
struct Units {
  // Tying both calls to one object makes FinishPackage run on each return from main, including the
  // early one after parsing.
  Units() { pkg::StartPackage(); }
  ~Units() { pkg::FinishPackage(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Declared first so that it is destroyed last, after the parser and the option structures below.
  Units units;
  CLI::App app{"cnab-retorno: leitura e importação de arquivos de retorno CNAB", "cnab-retorno"};
  // Exactly one subcommand has to be given, which the dispatch at the end of main relies on.
  app.require_subcommand(1);

  cli::ReadOptions read;
  // Formats are parsed as text and converted after parsing. The default has to be set before the
  // option is added, because capture_default_str takes the value for the help at that moment.
  std::string readFormat = "json";
  auto* readCmd = app.add_subcommand("read", "Lê um arquivo de retorno com o leitor do banco (sem validar no servidor)");
  readCmd->add_option("FILE", read.file, "Arquivo de retorno")->required();
  readCmd->add_option("--cnab-code", read.cnabCode, "Código CNAB do banco (CDBANCCNAB)")->required();
  readCmd->add_option("--padrao", read.padrao, "Padrão CNAB da empresa (IDPADRCNABPAG)");
  readCmd->add_option("--layout", read.layout, "Layout CNAB da empresa (IDLAYOUTCNAB)")->capture_default_str();
  readCmd->add_option("--inscricao", read.inscricao, "Inscrição (CNPJ/CPF) da empresa");
  readCmd->add_option("--empresa", read.empresa, "Código da empresa");
  readCmd->add_option("--banco", read.banco, "Código do banco");
  readCmd->add_option("--db", read.db,
                      "Banco de dados das consultas e chamadas ao servidor dos leitores (sqlite:ARQUIVO ou "
                      "postgresql://...); sem ele, não encontram nada");
  readCmd->add_option("--operador", read.operador, "Operador das chamadas ao servidor")->capture_default_str();
  readCmd->add_option("--format", readFormat, "json, table, csv ou none (só o código de saída)")
      ->check(CLI::IsMember({"json", "table", "csv", "none"}))
      ->capture_default_str();

  cli::ImportOptions import;
  std::string importFormat = "table";
  auto* importCmd = app.add_subcommand(
      "import", "Importa um arquivo de retorno: leitura, validação no servidor, revisão, importação e estorno");
  importCmd->footer(kImportExitCodes);
  importCmd->add_option("ARQUIVO", import.file, "Arquivo de retorno")->required();
  importCmd->add_option("--empresa", import.empresa, "Código da empresa")->required();
  importCmd->add_option("--banco", import.banco, "Código do banco")->required();
  importCmd->add_option("--server", import.server,
                                          "Servidor de aplicação host:porta ou https://host:porta (senha em CNAB_SENHA); sem ele, o servidor "
                                          "embutido com os dados de demonstração (senha em CNAB_DEMO_PASSWORD)");
  importCmd->add_option("--ca-file", import.caFile,
                        "Com https://, a autoridade do certificado do servidor (PEM); sem ela, as do sistema");
  importCmd->add_option("--db", import.db,
                        "Banco de dados: do servidor embutido (sqlite:ARQUIVO) ou, com --server, o das consultas");
  importCmd->add_option("--operador", import.operador, "Operador")->capture_default_str();
  importCmd->add_option("--filial", import.filial, "Filial de processamento")->capture_default_str();
  // This answers the question before the import, but leaves a file imported before refused; when
  // --reimportar is given too, that one wins and the file goes through again.
  importCmd->add_flag("--yes", import.yes, "Importa sem perguntar");
  importCmd->add_flag("--reimportar", import.reimportar,
                      "Importa de novo um arquivo que o servidor já importou (nada é baixado duas vezes)");
  // RunImport turns "sim" into 11, "nao" into 10 and anything else into 0, which means asking. The
  // check keeps a misspelt answer from silently becoming a question.
  importCmd->add_option("--estorno", import.estorno, "Resposta à pergunta do estorno (Bradesco)")
      ->check(CLI::IsMember({"sim", "nao"}));
  importCmd->add_option("--log", import.logDir,
                        "Grava na pasta os dois arquivos de log da leitura (cdsLogRetornoCNAB... e "
                        "cdsLogOcorrenciaCNAB....cds), como o botão Gerar Log")
      ->type_name("PASTA");
  importCmd->add_option("--format", importFormat, "Revisão em table, json, csv ou xlsx (boletos e problemas; xlsx com --output)")
      ->check(CLI::IsMember({"json", "table", "csv", "xlsx"}))
      ->capture_default_str();
  cli::AddOutputOption(*importCmd, import.output);

  // These live in main's scope because the parser writes into them long after the options are
  // added.
  std::string demoDir, demoDb;
  auto* demoCmd = app.add_subcommand("demo", "Grava retornos Bradesco que respondem aos boletos de demonstração");
  demoCmd->add_option("PASTA", demoDir, "Pasta onde gravar os arquivos")->required();
  demoCmd->add_option("--db", demoDb, "Banco do servidor embutido (sqlite:ARQUIVO); sem ele, o padrão");

  std::string dumpFile, dumpFormat = "csv";
  auto* dumpCmd = app.add_subcommand("dump", "Mostra um arquivo de log (.cds)");
  dumpCmd->add_option("ARQUIVO", dumpFile, "Arquivo de log")->required();
  // The choices leave out xlsx, which RunDump would answer with kUsage and no message.
  dumpCmd->add_option("--format", dumpFormat, "csv, json ou table")->check(CLI::IsMember({"json", "table", "csv"}))->capture_default_str();

  cli::AddBrowserCommands(app);
  cli::ReportOptions report;
  cli::AddReportCommand(app, report);

  cli::DetectOptions detect;
  auto* detectCmd = cli::AddDetectCommand(app, detect);

  cli::UsePortuguese(app);
  // The test is whether there is a code, not what it is, so a code of 0 also ends the program
  // here, before any command runs.
  if (auto code = cli::ParseArguments(app, argc, argv)) return *code;

  try {
    // A CLI11 subcommand converts to true when it was given on the command line, so at most one of
    // these branches is taken.
    if (*readCmd) {
      // "none" is no output format, so it only switches printing off and never reaches
      // ParseFormat; read.format then keeps its default.
      read.print = readFormat != "none";
      if (read.print) read.format = cli::ParseFormat(readFormat);
      return cli::RunRead(read);
    }
    if (*importCmd) {
      import.format = cli::ParseFormat(importFormat);
      // ExportTo makes the same check, but RunImport reaches it only after the login and the read
      // pass. Testing here refuses the command before a server is contacted.
      if (import.format == cli::Format::Xlsx && import.output.empty()) {
        std::cerr << "cnab-retorno: --format xlsx exige --output ARQUIVO.xlsx\n";
        return cli::kUsage;
      }
      return cli::RunImport(import);
    }
    if (*demoCmd) return cli::RunDemo(demoDir, demoDb);
    if (*dumpCmd) return cli::RunDump(dumpFile, cli::ParseFormat(dumpFormat));
    if (*detectCmd) return cli::RunDetect(detect);
    // AddReportCommand's result is not kept here, so this command is found by its name.
    if (app.got_subcommand("report")) return cli::RunReport(report);
    // One subcommand is required and those above are ruled out, so what remains was registered by
    // AddBrowserCommands. A new command needs its own branch above this line, or it ends up here.
    return cli::RunBrowserCommand(app);
  } catch (const std::exception& e) {
    // Whatever a command lets escape becomes one line on stderr and kFailure. Refusals the
    // commands foresee do not come this way: they return their own codes.
    std::cerr << "cnab-retorno: " << cli::UserMessage(e) << "\n";
    return cli::kFailure;
  }
}
