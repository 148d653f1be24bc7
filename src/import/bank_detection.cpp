// What the file's own record structure says of the bank: a file chosen before the bank
// proposes it; a bank whose reader does not fit the file is told beside the problems.
// Neither changes a bank the operator chose.
#include "import/frm_importa_cnab.h"
#include "import/host_lookups.h"
#include "layouts/catalogue/catalogue.h"
#include "layouts/detect/detect.h"
#include "layouts/detect/detect_text.h"
#include "platform/line_reader.h"
#include "platform/text.h"

namespace Cli_pag00202 {

namespace {

namespace detect = layouts::detect;

// Null when the file cannot be read: the checks and the reader tell that on their own.
std::unique_ptr<detect::Detection> DetectFile(const std::string& name) {
  if (name.empty()) return nullptr;
  try {
    return std::make_unique<detect::Detection>(detect::Detect(name));
  } catch (const plat::FileError&) {
    return nullptr;
  }
}

}  // namespace

void TfrmImportaCNAB::ProposeBank() {
  if (!plat::EmptyString(medCdBanco.Text())) return;
  const auto d = DetectFile(medArquivo.Text());
  if (!d || d->verdict != detect::Verdict::Return) return;
  const std::vector<std::string> codes = detect::NamedBankCodes(*d);
  if (codes.size() != 1) return;

  // The bank of table BANCO with that CNAB code, when only one has it.
  qryBanco.Close();
  if (!ConnectLookup(qryBanco)) return;
  qryBanco.ParamByName("P_CDBANCO").Clear();
  qryBanco.Open();
  std::string bank;
  int found = 0;
  for (qryBanco.First(); !qryBanco.Eof(); qryBanco.Next())
    if (qryBanco.FieldByName("CDBANCCNAB").AsString() == codes.front() && found++ == 0)
      bank = qryBanco.FieldByName("CDBANCO").AsString();
  qryBanco.Close();
  if (found != 1) return;
  medCdBanco.SetText(bank);
  Vd_CdBanco(false);
}

void TfrmImportaCNAB::WarnOfFileDetection(const layouts::ReaderChoice& choice) {
  const auto d = DetectFile(medArquivo.Text());
  const layouts::CatalogueEntry* chosen = layouts::FindReader(choice);
  if (!d || !chosen) return;
  std::string text;
  switch (d->verdict) {
    case detect::Verdict::Return:
      if (!d->Names(*chosen)) text = detect::Fill(msgPadrao.Msg("DETECTA_OUTRO_BANCO"), {detect::VerdictText(*d)});
      break;
    case detect::Verdict::Remittance:
    case detect::Verdict::Binary:
      text = detect::Fill(msgPadrao.Msg("DETECTA_ARQUIVO"), {detect::VerdictText(*d)});
      break;
    // The chosen reader's own problems tell what is wrong with a file no reader knows, and
    // an empty file reads as nothing, as it always has.
    case detect::Verdict::NoReader:
    case detect::Verdict::Empty: break;
  }
  if (!text.empty()) Grava_Erro(std::max(d->sample.headerLine, 1LL), text, "S");
}

}  // namespace Cli_pag00202
