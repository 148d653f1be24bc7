// The choice of bank and file: the bank look-up, the checks of both fields, the browse
// button, and the accounts-payable parameters the import needs.
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "import/frm_importa_cnab.h"
#include "import/host_lookups.h"
#include "layouts/catalogue/catalogue.h"
#include "layouts/core/working_set.h"
#include "package/module_vars.h"
#include "platform/errors.h"
#include "platform/hostdb/data_module.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace Cli_pag00202 {

namespace {

// An answer that is not an object with "fields" counts as no data. The set is emptied then, so the
// rows of an earlier bank do not remain in it.
void LoadPacketOrEmpty(plat::RecordSet& set, const nlohmann::json& packet) {
  if (packet.is_object() && packet.contains("fields")) set.LoadPacket(packet);
  else set.EmptyDataSet();
}

}  // namespace

// Fills the bank list with a copy of the query's rows before the search opens. The list is emptied
// before the connection is tried, so a failed connection leaves it empty, not stale.
void TfrmImportaCNAB::btnBancoBeforePesq() {
  qryBanco.Close();
  cdsBancoLista.EmptyDataSet();
  if (!ConnectLookup(qryBanco)) return;
  qryBanco.ParamByName("P_CDBANCO").Clear();
  qryBanco.Open();
  for (qryBanco.First(); !qryBanco.Eof(); qryBanco.Next()) {
    cdsBancoLista.Append();
    for (const char* f : {"CDBANCO", "NMBANCO", "CDBANCCNAB", "CDPICTCONT"})
      cdsBancoLista.FieldByName(f).SetAsString(qryBanco.FieldByName(f).AsString());
    cdsBancoLista.Post();
  }
  cdsBancoLista.First();
}

// The code is set before the name: medCdBancoChange blanks the name, so the reverse order could
// lose it.
void TfrmImportaCNAB::btnBancoAfterPesq() {
  medCdBanco.SetText(cdsBancoLista.FieldByName("CDBANCO").AsString());
  medNmBanco.SetText(cdsBancoLista.FieldByName("NMBANCO").AsString());
}

// The name belongs to the code last looked up; it stays blank until the look-up on leaving the
// field fills it again.
void TfrmImportaCNAB::medCdBancoChange() { medNmBanco.SetText(""); }

void TfrmImportaCNAB::medCdBancoExit() { Vd_CdBanco(false); }

// Works in two modes. On leaving the field (false) it looks the code up and fills the name,
// stCdBancCnab and cdsEmprBanc, letting an empty code pass. With true it only insists that a code
// is there. The code relies on MensErro with true to raise; the handler then puts the focus back
// on the field and passes the error on.
void TfrmImportaCNAB::Vd_CdBanco(bool required) {
  try {
    medCdBanco.SetText(plat::Ajusta(medCdBanco.Text(), 3));
    const std::string code = medCdBanco.Text();
    if (plat::EmptyString(code)) {
      if (required) plat::MensErro(msgPadrao.Msg("BANCO_NINF"), true);
      return;
    }
    if (required) return;  // the look-up ran when the field was left

    qryBanco.Close();
    if (!ConnectLookup(qryBanco)) plat::MensErro(msgPadrao.Msg("BANCO_INV"), true);
    qryBanco.ParamByName("P_CDBANCO").SetAsString(code);
    qryBanco.Open();
    if (qryBanco.IsEmpty()) plat::MensErro(msgPadrao.Msg("BANCO_INV"), true);
    medNmBanco.SetText(qryBanco.FieldByName("NMBANCO").AsString());
    stCdBancCnab = qryBanco.FieldByName("CDBANCCNAB").AsString();

    if (!cdsEmprBanc.Active()) cdsEmprBanc.CreateDataSet();
    // Emptied for every bank found, so a bank whose settings are not read at the look-up does not
    // keep those of the one before.
    cdsEmprBanc.EmptyDataSet();
    if (layouts::CompanySettingsOf(stCdBancCnab) == layouts::CompanySettings::AtBankLookup) {
      LoadPacketOrEmpty(cdsEmprBanc, CallPlain("GetEmprBanc", {stCdBancCnab, medCdEmpresa.Text()}));
      if (cdsEmprBanc.FieldByName("IDLAYOUTCNAB").IsNull()) {
        // A settings row without a layout takes the default too (not a second row).
        if (cdsEmprBanc.IsEmpty()) cdsEmprBanc.Append();
        else cdsEmprBanc.Edit();
        cdsEmprBanc.FieldByName("IDLAYOUTCNAB").SetAsString("240");
        cdsEmprBanc.Post();
      }
    }
  } catch (...) {
    medCdBanco.SetFocus();
    throw;
  }
}

// The file is checked first, so a file that fails the check raises before any bank is proposed
// from it.
void TfrmImportaCNAB::medArquivoExit() {
  Vd_Arquivo(false);
  ProposeBank();
}

// The name must carry a folder: "retorno.txt" alone has an empty parent path and ends in
// DIR_INVALIDO. An empty name is an error only when required.
void TfrmImportaCNAB::Vd_Arquivo(bool required) {
  namespace fs = std::filesystem;
  try {
    const std::string name = medArquivo.Text();
    if (name.empty()) {
      if (required) plat::MensErro(msgPadrao.Msg("ARQU_DEVE_SER"), true);
      return;
    }
    std::error_code ec;
    const std::string dir = plat::AllTrim(fs::path(name).parent_path().string());
    if (dir.empty()) plat::MensErro(msgPadrao.Msg("DIR_INVALIDO"), true);
    // Changing to the folder doubles as the test that it exists and can be entered. The change
    // outlasts this check: relative paths used later in the process resolve against that folder.
    fs::current_path(fs::path(dir), ec);
    if (ec) plat::MensErro(msgPadrao.Msg("DIR_INVALIDO"), true);
    if (!fs::is_regular_file(fs::path(name), ec)) plat::MensErro(msgPadrao.Msg("ARQU_INVALIDO"), true);
  } catch (...) {
    medArquivo.SetFocus();
    throw;
  }
}

// The focus goes to the file field first, so leaving it afterwards runs medArquivoExit on the
// chosen name. An empty choice keeps the name already there.
void TfrmImportaCNAB::btnArquivoClick() {
  medArquivo.SetFocus();
  plat::OpenFileRequest request;
  request.title = "Abrir";
  request.filter = "Arquivos Texto (*.txt)|*.txt|Todos os Arquivos (*.*)|*.*";
  request.defaultExtension = "*.*";
  std::string chosen = plat::CurrentUi().OpenFile(request);
  if (!chosen.empty()) medArquivo.SetText(chosen);
}

// Uses the stCdBancCnab left by Vd_CdBanco, so that look-up must have run. Unlike it, this sets no
// default layout.
void TfrmImportaCNAB::FillEmprBanc() {
  LoadPacketOrEmpty(cdsEmprBanc, CallPlain("GetEmprBanc", {stCdBancCnab, medCdEmpresa.Text()}));
}

// Loads the parameters and raises when an adjustment type is missing. sbtConfirmaClick calls it
// first, so the import stops before anything is sent.
void TfrmImportaCNAB::Parametrizacao() {
  cdsGeralPag.LoadPacket(CallWrapped("GetParametros", {}));
  cdsGeralPag.First();
  const auto empty = [this](const char* f) { return plat::EmptyString(cdsGeralPag.FieldByName(f).AsString()); };
  if (empty("CDAJACREPAG")) plat::MensErro(msgPadrao.Msg("TpAj_Inf"), true);
  if (empty("CDAJDESCPAG")) plat::MensErro(msgPadrao.Msg("TpAj_Inf"), true);

  if (stCdBancCnab != "399" || cdsEmprBanc.FieldByName("IDLAYOUTCNAB").AsString() != "266") return;
  // Automatic advance payment needs its adjustment and settlement types.
  cdsRetorno.DisableControls();
  // Restores the usual filter on every way out, including the errors raised below. Its destructor
  // swallows exceptions because one escaping during unwinding would end the program, and
  // EnableControls stands after the try block so that it still matches DisableControls.
  struct Restore {
    plat::RecordSet& set;
    ~Restore() {
      try {
        set.SetFilter(kFiltroBoletos);
        set.SetFiltered(true);
      } catch (...) {
      }
      set.EnableControls();
    }
  } restore{cdsRetorno};
  // The filter serves as a question: with no row in this situation, the two parameters below are
  // not needed.
  cdsRetorno.SetFilter(std::string("IDSITUCNABP = '") + kSituAntecipado + "'");
  cdsRetorno.SetFiltered(true);
  if (cdsRetorno.IsEmpty()) return;
  cdsRetorno.SetFilter(kFiltroBoletos);
  if (empty("CDAJUANTAUTO")) plat::MensErro(msgPadrao.Msg("TpAjAntAut_NInf"), true);
  if (empty("CDTPBXANTAUTO")) plat::MensErro(msgPadrao.Msg("TpBxAntAut_NInf"), true);
}

}  // namespace Cli_pag00202
