/*
 * Registers a subcommand and runs it: it opens a session, selects the company, fills a list of
 * payables without a bank return, and prints or exports that list. The format is parsed into a
 * string of the caller's, while the run reads o.format, so the one has to be converted into the
 * other before RunPendentes is called.
 */
#include "cli/pendentes_command.h"

#include <iostream>

#include "browser/sem_retorno.h"
#include "cli/export_output.h"
#include "cli/read_command.h"
#include "platform/recordset/columns.h"

namespace cli {

namespace {

const std::vector<std::string> kColumns{"CDBANCO",     "NMBANCO",     "NRREMESSA",  "DTREMESSA",  "NRDIAS",
                                        "CDFILIAL",    "NRLANBOLPAG", "DTVENBOLPAG", "NMFANTFORN", "VRFINALBPAG"};

}  // namespace

// CLI11 keeps references to o and format and writes to them during parsing, so both must outlive
// it. The help's default values are captured here, so they must be set before this call.
void AddPendentesCommand(CLI::App& app, PendentesOptions& o, std::string& format) {
  auto* cmd = app.add_subcommand(
      "pendentes", "Lista os boletos enviados em remessa sem retorno do banco depois de alguns dias");
  cmd->add_option("--empresa", o.empresa, "Código da empresa")->required();
  cmd->add_option("--dias", o.dias, "Dias de espera pelo retorno, depois da data da remessa")
      ->check(CLI::Range(0, 3650).description("de 0 a 3650"))
      ->capture_default_str();
  cmd->add_option("--banco", o.banco, "Código do banco da remessa; sem ele, todos");
  cmd->add_option("--format", format, "table, json, csv ou xlsx (planilha; xlsx com --output)")
      ->check(CLI::IsMember({"json", "table", "csv", "xlsx"}))
      ->capture_default_str();
  AddOutputOption(*cmd, o.output);
  AddSessionOptions(*cmd, o.session);
}

int RunPendentes(const PendentesOptions& o) {
  // Tested before the session opens, so the wrong combination ends without any server work.
  if (o.format == Format::Xlsx && o.output.empty()) {
    std::cerr << "cnab-retorno: --format xlsx exige --output ARQUIVO.xlsx\n";
    return kUsage;
  }
  BrowserSession s;
  if (int code = s.Open(o.session); code != kOk) return code;
  if (!s.ChooseCompany(o.empresa)) return 1;
  Cli_pag00200::TSemRetorno lista(s.browser());
  // Atualiza takes no arguments: days and bank must be in the filter before it runs.
  lista.filtro = {o.dias, o.banco};
  if (!lista.Atualiza()) return 1;
  plat::RecordSet& set = lista.cdsSemRetorno;

  if (o.format == Format::Csv || o.format == Format::Xlsx) return ExportTo(o.format, o.output, {{"Sem retorno", &set, kColumns}});
  if (o.format == Format::Json) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < set.RecordCount(); ++r) rows.push_back(RowJson(set, r, kColumns));
    std::cout << rows.dump(2) << "\n";
    return kOk;
  }
  PrintTable(std::cout, set, kColumns);
  // Only the table gets this closing line; JSON and exports return earlier and stay readable by
  // programs.
  std::cout << "\n" << set.RecordCount() << " boleto(s) sem retorno há mais de " << o.dias << " dia(s), total "
            << plat::rs::FormatFloatPattern("#,##0.00", lista.Total()) << "\n";
  return kOk;
}

}  // namespace cli
