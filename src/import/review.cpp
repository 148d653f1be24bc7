// The review of a read: the problems that follow the cursor, the coloured situation
// cell, the search, and the log files.
#include "import/frm_importa_cnab.h"
#include "import/log_files.h"
#include "import/review_rules.h"
#include "platform/controls/lookups.h"
#include "platform/ui.h"

namespace Cli_pag00202 {

void TfrmImportaCNAB::cdsRetornoAfterScroll() {
  std::string filter = ErroFilterFor(cdsRetorno.FieldByName("CDLINHA").AsString());
  // A reader appends a million rows, each without its line yet: the same filter again.
  if (cdsErro.Filtered() && cdsErro.Filter() == filter) return;
  cdsErro.SetFiltered(false);
  cdsErro.SetFilter(std::move(filter));
  cdsErro.SetFiltered(true);
}

void TfrmImportaCNAB::dsgRetornoDrawColumnCell(int row, const plat::TColumn& column, bool /*selected*/,
                                               plat::CellStyle& style) {
  if (column.fieldName != "IDSITUCNABP") return;
  int field = cdsRetorno.FindFieldIndex("IDSITUCNABP");
  auto value = cdsRetorno.CellValue(row, field);
  const std::string* code = std::get_if<std::string>(&value);
  if (auto rgb = SituacaoColor(code ? *code : std::string())) style.font = plat::Rgb{rgb->r, rgb->g, rgb->b};
  style.offsetX = 3;
  style.offsetY = 3;
}

void TfrmImportaCNAB::sbtProcurarClick() {
  plat::Procura(cdsRetorno);
  dsgRetorno.SetFocus();
}

void TfrmImportaCNAB::sbtGeraLogClick() {
  LogNames names = LogNamesAt(plat::Now());
  int answer = plat::CurrentUi().MessageDlg(LogQuestion(msgPadrao, names), plat::MsgType::Confirmation,
                                            {plat::MsgButton::Yes, plat::MsgButton::No});
  if (answer != plat::mrYes) return;
  SaveLogs(ReturnFileDirectory(medArquivo.Text()), names, cdsRetorno, cdsOcorrencia);
}

}  // namespace Cli_pag00202
