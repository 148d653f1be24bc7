// `read`: the reader alone, as the import dialog runs it before validation.
#include "cli/read_command.h"

#include <iostream>

#include "cli/cli_site.h"
#include "import/reader_dispatch.h"
#include "package/module_vars.h"
#include "platform/line_reader.h"
#include "platform/text.h"

namespace cli {

namespace {

void PrintJson(CliSite& site) {
  std::cout << "{\"rows\": ";
  WriteRowsJson(std::cout, site.dialog.cdsRetorno);
  std::cout << ",\n\"errors\": ";
  WriteRowsJson(std::cout, site.dialog.cdsErro, {"CDLINHA", "DESCRICAO", "CDGERAL"});
  std::cout << ",\n\"sbtConfirma\": " << (site.sbtConfirma ? "true" : "false")
            << ",\n\"edtDataArq\": " << nlohmann::json(site.edtDataArq).dump() << "}\n";
}

void PrintForPeople(CliSite& site, Format format) {
  auto& rows = site.dialog.cdsRetorno;
  rows.SetFilter("NOT BOLETO IS NULL");
  rows.SetFiltered(true);
  const std::vector<std::string> shown = {"CDLINHA", "IDSITUCNABP", "DTVENCIMENTO", "VRACRESCIMO", "VRDESCONTO",
                                          "DTPAGAMENTO", "VRPAGO", "NOSSONUMERO", "NRLANBOLPAG", "OCORRENCIA"};
  if (format == Format::Csv) {
    rows.SetFiltered(false);
    PrintCsv(std::cout, rows);
    return;
  }
  PrintTable(std::cout, rows, shown);
  std::cout << "\n" << site.dialog.cdsErro.RecordCount() << " ocorrência(s) do arquivo\n";
  PrintTable(std::cout, site.dialog.cdsErro, {"CDLINHA", "DESCRICAO"});
  std::cout << "\nImportar: " << (site.sbtConfirma ? "sim" : "não") << "\n";
}

}  // namespace

int RunRead(const ReadOptions& o) {
  Cli_pag00202::stNrInsJurEmpr = o.inscricao;
  CliSite site;
  site.fileName = o.file;
  site.companyCode = o.empresa;
  site.bankCode = o.banco;
  site.showProgress = o.format == Format::Table;

  auto reader = Cli_pag00202::ReaderFor({o.cnabCode, o.padrao, o.layout});
  if (!reader) {
    std::cerr << site.dialog.msgPadrao.Msg("RETORNO_INV") << "\n";
    return kNoReader;
  }
  site.sbtConfirma = true;
  site.edtDataArq.clear();
  int code = kOk;
  try {
    reader(site);
  } catch (const plat::FileError& e) {
    std::cerr << e.what() << "\n";
    code = kFileUnusable;
  }
  auto& rows = site.dialog.cdsRetorno;
  if (rows.State() == plat::DataSetState::Insert || rows.State() == plat::DataSetState::Edit) rows.Post();
  if (code != kOk) return code;

  if (o.format == Format::Json) PrintJson(site);
  else PrintForPeople(site, o.format);
  return kOk;
}

}  // namespace cli
