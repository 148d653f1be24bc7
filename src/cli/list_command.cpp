/*
 * Registers the options of the list command and runs it by driving the filter dialog's controls.
 * RunList opens a session, chooses the company, lets ApplyFilter confirm the dialog and then
 * prints what the browser's cdsCnabPag holds. The filter travels through the dialog's controls and
 * the working lists of Cli_pag00201, so these steps have to keep their order.
 */
#include "cli/list_command.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "browser/frm_filtro_retorno_cnab.h"
#include "package/module_vars.h"
#include "cli/export_output.h"
#include "cli/read_command.h"
#include "platform/errors.h"

namespace cli {

namespace {

// The columns of the JSON rows; table, CSV and xlsx show four of them, without the bank's code and
// name.
const std::vector<std::string> kColumns{"NRCNABPAG", "DTCNABPAG", "NMOPERADOR", "DSARQCNABPAG", "CDBANCO", "NMBANCO"};

}  // namespace

// CLI11 keeps references to o and format, so both must outlive the parse. The format arrives as
// text, and o.format stays Table until the caller converts it.
void AddListCommand(CLI::App& app, ListOptions& o, std::string& format) {
  auto* cmd = app.add_subcommand("list", "Lista os retornos importados de uma empresa (filtro de retornos)");
  cmd->add_option("--empresa", o.empresa, "Código da empresa")->required();
  cmd->add_option("--dt-ret-ini", o.dtRetIni, "Data de retorno inicial (dd/mm/aaaa); sem ela, a data de processamento");
  cmd->add_option("--dt-ret-fin", o.dtRetFin, "Data de retorno final (dd/mm/aaaa)");
  cmd->add_flag("--sem-data", o.semData, "Retornos de qualquer data");
  cmd->add_option("--operadores", o.operadores, "Lista de operadores (códigos separados por vírgula)");
  cmd->add_option("--nr-retorno", o.nrRetorno, "Número do retorno");
  cmd->add_option("--fornecedores", o.fornecedores, "Lista de fornecedores dos boletos");
  cmd->add_option("--bancos-benef", o.bancosBenef, "Lista de bancos beneficiários");
  cmd->add_option("--nr-ini", o.nrIni, "Número do documento inicial");
  cmd->add_option("--nr-fin", o.nrFin, "Número do documento final");
  cmd->add_option("--dt-venc-ini", o.dtVencIni, "Vencimento inicial (dd/mm/aaaa)");
  cmd->add_option("--dt-venc-fin", o.dtVencFin, "Vencimento final (dd/mm/aaaa)");
  cmd->add_option("--tipos-baixa", o.tiposBaixa, "Lista de tipos de baixa");
  cmd->add_option("--vr-liq-ini", o.vrLiqIni, "Valor líquido inicial");
  cmd->add_option("--vr-liq-fin", o.vrLiqFin, "Valor líquido final");
  cmd->add_option("--format", format, "table, json, csv ou xlsx (planilha; xlsx com --output)")
      ->check(CLI::IsMember({"json", "table", "csv", "xlsx"}))
      ->capture_default_str();
  AddOutputOption(*cmd, o.output);
  AddSessionOptions(*cmd, o.session);
}

bool ApplyFilter(const ListOptions& o) {
  using Cli_pag00201::frmFiltroRetornoCNAB;
  return plat::RunEvent([&] {
    Cli_pag00201::CriaFiltroRetornoCNAB("CRIA");
    auto& f = *frmFiltroRetornoCNAB;
    f.SetCamposFiltro();
    // Clearing comes before the explicit dates, so a date given along with --sem-data still
    // counts: with --dt-ret-ini 01/02/2024 only the end stays open. In these two controls Ven does
    // not mean the due date, which goes to depDtVenIni and depDtVenFin below.
    if (o.semData) {
      f.depDtIniVen.SetText("");
      f.depDtFinVen.SetText("");
    }
    if (!o.dtRetIni.empty()) f.depDtIniVen.SetText(o.dtRetIni);
    if (!o.dtRetFin.empty()) f.depDtFinVen.SetText(o.dtRetFin);
    const auto group = [](const std::string& list, plat::TRadioButton& lista, std::string& working) {
      // An empty list leaves the radio button and the working list as the dialog set them;
      // otherwise both must change together.
      if (list.empty()) return;
      lista.SetChecked(true);
      working = list;
    };
    group(o.operadores, f.rbtListaOper, Cli_pag00201::ListaOperador);
    group(o.fornecedores, f.rbtListForn, Cli_pag00201::ListaFornecedor);
    group(o.bancosBenef, f.rbtListBancBene, Cli_pag00201::ListaBancBene);
    group(o.tiposBaixa, f.rbtFPag, Cli_pag00201::ListaTpBaixa);
    f.medDocIni.SetText(o.nrIni);
    f.medDocFin.SetText(o.nrFin);
    f.depDtVenIni.SetText(o.dtVencIni);
    f.depDtVenFin.SetText(o.dtVencFin);
    f.nedVrLiqIni.SetText(o.vrLiqIni);
    f.nedVrLiqFin.SetText(o.vrLiqFin);
    f.medNrRetorno.SetText(o.nrRetorno);
    // Confirming comes last because it acts on the controls filled above.
    f.sbtConfirmaClick();
  });
}

int RunList(const ListOptions& o) {
  BrowserSession s;
  if (int code = s.Open(o.session); code != kOk) return code;
  // The filter is not tried when the company was refused.
  if (!s.ChooseCompany(o.empresa) || !ApplyFilter(o)) return 1;
  plat::RecordSet& set = s.browser().cdsCnabPag;
  if (o.format == Format::Json) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < set.RecordCount(); ++r) rows.push_back(RowJson(set, r, kColumns));
    std::cout << rows.dump(2) << "\n";
  } else if (o.format == Format::Csv || o.format == Format::Xlsx) {
    return ExportTo(o.format, o.output, {{"Retornos", &set, {"NRCNABPAG", "DTCNABPAG", "NMOPERADOR", "DSARQCNABPAG"}}});
  } else {
    PrintTable(std::cout, set, {"NRCNABPAG", "DTCNABPAG", "NMOPERADOR", "DSARQCNABPAG"});
  }
  return kOk;
}

}  // namespace cli
