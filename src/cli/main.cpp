// cnab-retorno: the import dialog's work on the command line.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/dump_command.h"
#include "cli/read_command.h"
#include "layouts/readers.h"
#include "package/module_vars.h"

int main(int argc, char** argv) {
  CLI::App app{"cnab-retorno: leitura e importação de arquivos de retorno CNAB"};
  app.require_subcommand(1);

  cli::ReadOptions read;
  std::string readFormat = "json";
  auto* readCmd = app.add_subcommand("read", "Lê um arquivo de retorno com o leitor do banco (sem validar no servidor)");
  readCmd->add_option("FILE", read.file, "Arquivo de retorno")->required();
  readCmd->add_option("--cnab-code", read.cnabCode, "Código CNAB do banco (CDBANCCNAB)")->required();
  readCmd->add_option("--padrao", read.padrao, "Padrão CNAB da empresa (IDPADRCNABPAG)");
  readCmd->add_option("--layout", read.layout, "Layout CNAB da empresa (IDLAYOUTCNAB)")->capture_default_str();
  readCmd->add_option("--inscricao", read.inscricao, "Inscrição (CNPJ/CPF) da empresa");
  readCmd->add_option("--empresa", read.empresa, "Código da empresa");
  readCmd->add_option("--banco", read.banco, "Código do banco");
  readCmd->add_option("--format", readFormat, "json, table ou csv")->check(CLI::IsMember({"json", "table", "csv"}))->capture_default_str();

  std::string dumpFile, dumpFormat = "csv";
  auto* dumpCmd = app.add_subcommand("dump", "Mostra um arquivo de log (.cds)");
  dumpCmd->add_option("LOG", dumpFile, "Arquivo de log")->required();
  dumpCmd->add_option("--format", dumpFormat, "csv, json ou table")->check(CLI::IsMember({"json", "table", "csv"}))->capture_default_str();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : cli::kUsage;
  }

  // The units start in their order before any work, and finish in reverse.
  Cli_pag00201::Initialization();
  layouts::RegisterAllReaders();
  Cli_pag00202::Initialization();
  Cli_pag00200::Initialization();
  int code = cli::kOk;
  if (*readCmd) {
    read.format = cli::ParseFormat(readFormat);
    code = cli::RunRead(read);
  } else if (*dumpCmd) {
    code = cli::RunDump(dumpFile, cli::ParseFormat(dumpFormat));
  }
  Cli_pag00200::Finalization();
  Cli_pag00202::Finalization();
  Cli_pag00201::Finalization();
  return code;
}
