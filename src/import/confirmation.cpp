// Confirmation: the import of the validated set, and for Bradesco the undoing of the
// settlements the bank reversed.
#include <nlohmann/json.hpp>

#include "import/frm_importa_cnab.h"
#include "layouts/catalogue/catalogue.h"
#include "import/reversal_rules.h"
#include "layouts/core/working_set.h"
#include "package/module_vars.h"
#include "platform/env/environment.h"
#include "platform/env/server_connection.h"
#include "platform/server_result.h"
#include "platform/errors.h"
#include "platform/ui.h"

namespace Cli_pag00202 {

namespace {

// Returns -1 for an entry that is absent or not a number, which keeps it apart from a real count
// of 0.
long long Count(const nlohmann::json& answer, std::size_t i) {
  if (!answer.is_array() || answer.size() <= i || !answer[i].is_number()) return -1;
  return answer[i].get<long long>();
}

// An absent entry or one of another type gives an empty text, so NextReversalStep can be asked
// without checking the answer first.
std::string Flag(const nlohmann::json& answer, std::size_t i) {
  if (!answer.is_array() || answer.size() <= i || !answer[i].is_string()) return {};
  return answer[i].get<std::string>();
}

void Tell(const std::string& text, plat::MsgType type) { plat::CurrentUi().MessageDlg(text, type, {plat::MsgButton::Ok}); }

}  // namespace

// The busy window of one handler: shown at most once at a time, gone when the handler ends.
class Busy {
 public:
  // Also runs while an exception unwinds, so a failed server call does not leave the window up.
  ~Busy() { Hide(); }
  // Hiding first pairs each opened window with one closing. The flag is set only after the window
  // has opened, so a failure to open leaves nothing to close.
  void Show(const std::string& text) {
    Hide();
    plat::ActiveShowAvi(text);
    on_ = true;
  }
  void Hide() {
    if (on_) plat::DeactiveShowAvi();
    on_ = false;
  }

 private:
  bool on_ = false;
};

// A file the server has imported before is imported again only when the operator says so;
// the server still settles nothing twice.
bool TfrmImportaCNAB::ConfirmaReimportacao() {
  // With no earlier import recorded there is nothing to ask, and the answer is yes.
  if (stArqImportado.empty()) return true;
  std::string text = msgPadrao.Msg("REIMPORTA");
  if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, stArqImportado);
  return plat::CurrentUi().MsgAlert(text, plat::MsgType::Confirmation, {msgPadrao.Msg("N"), msgPadrao.Msg("S")}, 1) ==
         11;  // "Sim", the second button
}

// Checks the parameters, asks about a repeated file, builds one import record, sends everything in
// one server call and tells the result; the reversal follows only after that. Leaving at either of
// the first two steps changes nothing in cdsDados.
void TfrmImportaCNAB::sbtConfirmaClick() {
  Parametrizacao();
  const bool reimporta = !stArqImportado.empty();
  if (!ConfirmaReimportacao()) return;

  if (!cdsDados.Active()) cdsDados.CreateDataSet();
  // Emptied each time, so the server receives one record even when an earlier attempt left its
  // own.
  cdsDados.EmptyDataSet();
  cdsDados.Append();
  cdsDados.FieldByName("CDEMPRESA").SetAsString(medCdEmpresa.Text());
  cdsDados.FieldByName("CDOPERADOR").SetAsString(plat::Operador());
  cdsDados.FieldByName("DSARQCNABPAG").SetAsString(medArquivo.Text());
  cdsDados.FieldByName("CDBANCO").SetAsString(medCdBanco.Text());
  // The day is the branch's processing date and only the time comes from the clock: confirming at
  // 14:30 gives 14:30 of the processing day, even if the calendar shows another.
  cdsDados.FieldByName("DTLANCAMENTO").SetAsDateTime(plat::DataProc(plat::FiliProc()) + plat::TimeOfDay(plat::Now()));
  cdsDados.FieldByName("CDFILIAL").SetAsString(plat::FiliProc());
  if (cdsArquivo.RecordCount() > 0) {
    cdsArquivo.First();
    for (const char* col : {"DSHASHARQ", "NRSEQARQ"})
      cdsDados.FieldByName(col).SetAsString(cdsArquivo.FieldByName(col).AsString());
    // A null date is left null here, not turned into a zero date.
    if (!cdsArquivo.FieldByName("DTARQUIVO").IsNull())
      cdsDados.FieldByName("DTARQUIVO").SetAsDateTime(cdsArquivo.FieldByName("DTARQUIVO").AsDateTime());
  }
  // Past the question above, "S" means that the operator agreed to the repetition.
  cdsDados.FieldByName("IDREIMPORTA").SetAsString(reimporta ? "S" : "N");
  cdsDados.Post();

  // Disabled before the call, so a second click cannot send the same set while the server works.
  sbtConfirma.SetEnabled(false);
  Busy busy;
  busy.Show(msgPadrao.Msg("Import_CNAB"));
  CallWrapped("ImportaCNAB", {cdsRetorno.ToPacket(), cdsOcorrencia.ToPacket(), cdsDados.ToPacket(), cdsMsg.ToPacket()});
  busy.Hide();

  // The filter picks the message: a call that succeeded without any accepted row is told as
  // "Nao_ha_dados".
  cdsRetorno.SetFilter(kFiltroAceitos);
  cdsRetorno.SetFiltered(true);
  Tell(msgPadrao.Msg(cdsRetorno.IsEmpty() ? "Nao_ha_dados" : "Sucesso"), plat::MsgType::Confirmation);

  if (stMensEstorno == "S" && layouts::BankHasReversals(stCdBancCnab)) Estorno(busy);

  // Estorno can return with its own filter still set, so the filter is cleared here for all paths.
  cdsRetorno.SetFilter("");
  cdsRetorno.SetFiltered(false);
  Cli_pag00200::boAtualiza = true;
  sbtCancel.Click();
}

// Asks the server first whether the refused rows call for a reversal, and generates it only after
// the operator agrees. stMensEstorno is reset at once, so a later confirmation does not enter here
// again unless it is set anew.
void TfrmImportaCNAB::Estorno(Busy& busy) {
  stMensEstorno = "N";
  stGeraEstorno = "N";
  cdsRetorno.SetFilter(kFiltroRecusados);
  cdsRetorno.SetFiltered(true);

  busy.Show(msgPadrao.Msg("Verifica_Estorno"));
  nlohmann::json check = CallWrapped("VerificaEstorno", {cdsRetorno.ToPacket()});
  busy.Hide();

  switch (NextReversalStep(Flag(check, 0), Flag(check, 1))) {
    case ReversalStep::Nothing:
      return;
    case ReversalStep::TellMissing:
      Tell(msgPadrao.Msg("ExcluNReal"), plat::MsgType::Information);
      return;
    case ReversalStep::AskOperator:
      break;
  }
  int choice = plat::CurrentUi().MsgAlert(msgPadrao.Msg("Estorno"), plat::MsgType::Confirmation,
                                          {msgPadrao.Msg("N"), msgPadrao.Msg("S")}, 1);
  if (choice != 11) return;  // "Sim", the second button

  stGeraEstorno = "S";
  busy.Show(msgPadrao.Msg("Gera_Estorno"));
  // The order is what the server method expects. The second entry travels both ways: it is read
  // back from args after the call, which is why the list is kept in a variable.
  std::vector<nlohmann::json> args = {cdsRetorno.ToPacket(),
                                      stGeraEstorno,
                                      edtDataArq.Text(),
                                      plat::DataProc(plat::FiliProc()),
                                      plat::FiliProc(),
                                      plat::Operador()};
  nlohmann::json answer = plat::CheckResultServ(Net().Call("GeraEstorno", args), true, 0);
  if (args[1].is_string()) stGeraEstorno = args[1].get<std::string>();
  // Missing counts arrive as -1; an empty key means that there is nothing to tell.
  std::string key = ReversalOutcomeKey(Count(answer, 0), Count(answer, 1));
  if (!key.empty()) Tell(msgPadrao.Msg(key), plat::MsgType::Information);
  stGeraEstorno = "N";
  busy.Hide();
}

}  // namespace Cli_pag00202
