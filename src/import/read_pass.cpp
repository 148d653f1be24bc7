// The read pass: entering the selection panel discards the last read; leaving it reads
// the file with its bank's reader and has the server validate the rows.
#include <nlohmann/json.hpp>

#include "import/file_identity.h"
#include "import/frm_importa_cnab.h"
#include "import/reader_dispatch.h"
#include "layouts/core/frame.h"
#include "layouts/core/working_set.h"
#include "layouts/core/reader_site.h"
#include "package/module_vars.h"
#include "platform/controls/form_ui.h"
#include "platform/errors.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace Cli_pag00202 {

namespace {

using layouts::PostPending;

}  // namespace

// Confirm goes off together with the rows, since nothing is left to import until panFiltroExit has
// read a file again.
void TfrmImportaCNAB::panFiltroEnter() {
  cdsRetorno.EmptyDataSet();
  cdsErro.EmptyDataSet();
  sbtConfirma.SetEnabled(false);
  sbtGeraLog.SetEnabled(false);
  sbtProcurar.SetEnabled(false);
}

// Bank, file and parameters come first, before the Restore guard exists, so an exception from them
// leaves without touching the painting or the controls. The guard is declared ahead of the
// freezing calls, so its destructor undoes them on a normal end as well as on an exception.
void TfrmImportaCNAB::panFiltroExit() {
  Vd_CdBanco(true);
  Vd_Arquivo(true);
  Parametrizacao();
  lblStatus.SetCaption(msgPadrao.Msg("Valida_Arquivo"));

  // Step 9 whatever ends the pass: screen back as the operator can use it.
  struct Restore {
    TfrmImportaCNAB& d;
    ~Restore() {
      plat::DeactiveShowAvi();
      d.cdsRetorno.EnableControls();
      d.cdsOcorrencia.EnableControls();
      plat::CurrentFormUi().FreezePainting(d, false);
      d.sbtGeraLog.SetEnabled(true);
      d.dsgRetorno.SetFocus();
      d.sbtProcurar.SetEnabled(!d.cdsRetorno.IsEmpty());
    }
  } restore{*this};
  plat::ActiveShowAvi(msgPadrao.Msg("Valida_Arquivo"));
  cdsRetorno.DisableControls();
  cdsOcorrencia.DisableControls();
  plat::CurrentFormUi().FreezePainting(*this, true);

  sbtConfirma.SetEnabled(true);
  edtDataArq.SetText("");

  ReaderChoice choice{stCdBancCnab, {}, {}};
  // Some readers depend on the company's settings, and the catalogue says when those are loaded.
  // AtReadPass fetches them now, AtBankLookup takes what cdsEmprBanc already holds, and Never
  // leaves both fields empty.
  switch (layouts::CompanySettingsOf(stCdBancCnab)) {
    case layouts::CompanySettings::AtReadPass:
      FillEmprBanc();
      choice.padraoCnabPag = cdsEmprBanc.FieldByName("IDPADRCNABPAG").AsString();
      break;
    case layouts::CompanySettings::AtBankLookup:
      choice.layoutCnab = cdsEmprBanc.FieldByName("IDLAYOUTCNAB").AsString();
      break;
    case layouts::CompanySettings::Never: break;
  }
  Reader reader = ReaderFor(choice);
  // The reader is called unconditionally further down, so the pass has to end here: invoking an
  // empty std::function would throw std::bad_function_call.
  if (!reader) {
    sbtConfirma.SetEnabled(false);
    plat::MensErro(msgPadrao.Msg("RETORNO_INV"), true);
  }
  WarnOfFileDetection(choice);
  try {
    reader(Site());
  } catch (const layouts::ReaderError& e) {
    PostPending(cdsRetorno);
    // A part of the file was read: it must not be imported as if it were the whole.
    sbtConfirma.SetEnabled(false);
    const std::string text = layouts::ReadFailureText(msgPadrao, e);
    Grava_Erro(e.line(), text, "S");
    plat::MensErro(text, true);
  } catch (...) {
    PostPending(cdsRetorno);
    throw;
  }
  // PostPending runs on each way out of the reader, normal end, ReaderError or another exception,
  // so the last row is not left pending.
  PostPending(cdsRetorno);
  // Must come before ValidaArquivo, which sends cdsArquivo to the server.
  NoteFileRead();

  cdsRetorno.SetFilter(kFiltroBoletos);
  cdsRetorno.SetFiltered(true);
  ValidaArquivo();
  cdsRetorno.First();
}

void TfrmImportaCNAB::NoteFileRead() {
  const ReturnFileIdentity id = IdentifyReturnFile(plat::AllTrim(medArquivo.Text()));
  cdsArquivo.EmptyDataSet();
  cdsArquivo.Append();
  cdsArquivo.FieldByName("DSHASHARQ").SetAsString(id.sha256);
  cdsArquivo.FieldByName("NRSEQARQ").SetAsString(id.sequencia);
  // Without a positive date the field stays unset instead of holding a zero date.
  if (id.dtArquivo > 0) cdsArquivo.FieldByName("DTARQUIVO").SetAsDateTime(id.dtArquivo);
  cdsArquivo.Post();
}

void TfrmImportaCNAB::ValidaArquivo() {
  if (!cdsOcorrencia.Active()) cdsOcorrencia.CreateDataSet();
  cdsOcorrencia.EmptyDataSet();
  // Cleared before the call, so a finding about the previous file does not survive even when this
  // validation fails.
  stArqImportado.clear();
  nlohmann::json answer = CallWrapped("ValidaArqCNAB", {medCdEmpresa.Text(), medCdBanco.Text(), cdsRetorno.ToPacket(),
                                                        cdsOcorrencia.ToPacket(), cdsMsg.ToPacket(),
                                                        cdsArquivo.ToPacket()});
  // The two packets are indexed right below, so an answer of another shape is handed to
  // CheckResultServ as a null result instead.
  if (!answer.is_array() || answer.size() != 2) plat::CheckResultServ(nullptr, true, 0);
  cdsRetorno.LoadPacket(answer[0]);
  cdsOcorrencia.LoadPacket(answer[1]);
  cdsOcorrencia.First();

  // Rows are appended to those already in the set. With the filter off, cdsRetornoAfterScroll no
  // longer takes its early return and sets the line filter anew.
  cdsErro.SetFiltered(false);
  stMensEstorno = "N";
  const bool reversals = layouts::BankHasReversals(stCdBancCnab);
  for (cdsOcorrencia.First(); !cdsOcorrencia.Eof(); cdsOcorrencia.Next()) {
    const std::string descricao = cdsOcorrencia.FieldByName("DSERRCNABP").AsString();
    const std::string linha = cdsOcorrencia.FieldByName("CDLINHA").AsString();
    // A finding without a line is the server's word on the whole file.
    const bool geral = plat::EmptyString(linha);
    if (geral && cdsOcorrencia.FieldByName("CDERRCNABP").AsString() == "ARQ_JA_IMP") stArqImportado = descricao;
    cdsErro.Append();
    // Same width as LineKey gives, because the problem filter compares this text with the CDLINHA
    // of the selected row for equality.
    cdsErro.FieldByName("CDLINHA").SetAsString(geral ? std::string() : plat::Ajusta(linha, 10));
    cdsErro.FieldByName("DESCRICAO").SetAsString(descricao);
    // "S" keeps the finding in view whichever row is selected, through the CDGERAL part of
    // ErroFilterFor.
    cdsErro.FieldByName("CDGERAL").SetAsString(geral ? "S" : "N");
    cdsErro.Post();
    // One matching description is enough for the whole file, and the prefixes count only for banks
    // the catalogue marks as having reversals.
    if (reversals && stMensEstorno == "N" && (descricao.starts_with("JB") || descricao.starts_with("GV")))
      stMensEstorno = "S";
  }
}

}  // namespace Cli_pag00202
