/*
 * Copies the dialog's header texts and lends its own datasets to FromReview, whose header fields
 * are filled by position.
 */
#include "report/review_report.h"

#include "import/frm_importa_cnab.h"

namespace report {

ReturnReport ReportOfReview(Cli_pag00202::TfrmImportaCNAB& d) {
  ReviewHeader h{d.medCdEmpresa.Text(), d.edtNmEmpresa.Text(), d.medCdBanco.Text(),
                 d.medNmBanco.Text(),   d.medArquivo.Text(),   d.edtDataArq.Text()};
  return FromReview(h, d.cdsRetorno, d.cdsErro, &d.cdsOcorrencia);
}

}  // namespace report
