/*
 * Loads one imported return in a browser session and writes it in the chosen format. CSV and XLSX
 * leave early with the payables grid alone. Table and JSON share a walk over the payables that
 * moves the set's cursor, because the occurrences are read from a second set for the current
 * payable. The table is printed during the walk, while JSON is gathered and printed once at the
 * end.
 */
#include "cli/show_command.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "cli/export_output.h"
#include "cli/list_command.h"
#include "cli/read_command.h"
#include "platform/errors.h"

namespace cli {

namespace {

const std::vector<std::string> kReturn{"NRCNABPAG", "DTCNABPAG", "NMOPERADOR", "DSARQCNABPAG", "CDBANCO", "NMBANCO"};
// The grid's six columns plus CDFILIAL and NRLANBOLPAG, which the table shows in each payable's
// heading instead.
const std::vector<std::string> kPayable{"CDFILIAL",    "NRLANBOLPAG", "DTVENBOLPAG", "NMFANTFORN", "NMTPBAIXAPAG",
                                        "VRFINALBPAG", "IDBPAGREAL",  "IDSITUCNABP"};
const std::vector<std::string> kOccurrence{"CDERCNABBOLP", "DSERRCNABP"};
const std::vector<std::string> kGrid{"DTVENBOLPAG", "NMFANTFORN", "NMTPBAIXAPAG", "VRFINALBPAG", "IDBPAGREAL", "IDSITUCNABP"};

}  // namespace

void AddShowCommand(CLI::App& app, ShowOptions& o, std::string& format) {
  auto* cmd = app.add_subcommand("show", "Mostra os boletos de um retorno importado e as ocorrências de cada um");
  cmd->add_option("--empresa", o.empresa, "Código da empresa")->required();
  cmd->add_option("--retorno", o.retorno, "Número do retorno (NRCNABPAG)")->required();
  // The parser fills only this string, while RunShow looks at o.format, so the caller must convert
  // it in between. The default shown in the help is the string's value at this call.
  cmd->add_option("--format", format, "table, json, csv ou xlsx (os boletos em planilha; xlsx com --output)")
      ->check(CLI::IsMember({"json", "table", "csv", "xlsx"}))
      ->capture_default_str();
  AddOutputOption(*cmd, o.output);
  AddSessionOptions(*cmd, o.session);
}

int RunShow(const ShowOptions& o) {
  BrowserSession s;
  if (int code = s.OpenReturn(o.session, o.empresa, o.retorno); code != kOk) return code;
  auto& b = s.browser();
  if (!plat::RunEvent([&] { b.Atualiza_Boletos(); })) return 1;

  plat::RecordSet& boletos = b.cdsBoletPagar;
  // Taken before the walk, so the exported sheet carries no occurrences.
  if (o.format == Format::Csv || o.format == Format::Xlsx)
    return ExportTo(o.format, o.output, {{"Boletos", &boletos, kGrid}});
  plat::RecordSet& erros = b.cdsErrCnabBolP;
  nlohmann::json out{{"retorno", RowJson(b.cdsCnabPag, 0, kReturn)}, {"boletos", nlohmann::json::array()}};
  if (o.format == Format::Table) {
    std::cout << "Retorno " << b.cdsCnabPag.FieldByName("NRCNABPAG").AsString() << "  "
              << b.cdsCnabPag.FieldByName("DATANOME").DisplayText() << "\n"
              << b.cdsCnabPag.FieldByName("DSARQCNABPAG").AsString() << "\n\n";
    PrintTable(std::cout, boletos, kGrid);
  }
  // Each payable in turn, as the operator would move through the grid.
  for (int r = 0; r < boletos.RecordCount(); ++r) {
    // Record numbers start at 1 and RowJson's rows at 0: r = 0 moves to record 1. FieldByName
    // below reads the current record, so this move must come first.
    bool ok = plat::RunEvent([&] { boletos.SetRecNo(r + 1); });
    nlohmann::json row = RowJson(boletos, r, kPayable);
    row["IDSITUCNABP_TEXTO"] = boletos.FieldByName("IDSITUCNABP").DisplayText();
    nlohmann::json occ = nlohmann::json::array();
    // After a failed move erros cannot be relied on to belong to this payable, so its list stays
    // empty and the walk continues.
    if (ok)
      for (int e = 0; e < erros.RecordCount(); ++e) occ.push_back(RowJson(erros, e, kOccurrence));
    row["ocorrencias"] = occ;
    if (o.format == Format::Table) {
      std::cout << "\n" << boletos.FieldByName("CDFILIAL").AsString() << "/" << boletos.FieldByName("NRLANBOLPAG").AsString()
                << " " << boletos.FieldByName("NMFANTFORN").AsString() << ":\n";
      for (const auto& e : occ)
        std::cout << "  " << e["CDERCNABBOLP"].get<std::string>() << "  " << e["DSERRCNABP"].get<std::string>() << "\n";
    }
    out["boletos"].push_back(row);
  }
  // Printed only after the loop so that stdout receives one complete document.
  if (o.format == Format::Json) std::cout << out.dump(2) << "\n";
  return kOk;
}

}  // namespace cli
