#pragma once
// Columns of the import dialog's own record sets: the company's bank settings, the
// accounts-payable parameters, the import record, the bank list, and the receivers of
// the readers' server calls.
#include "platform/recordset/recordset.h"

namespace Cli_pag00202 {

void DefineEmprBancFields(plat::RecordSet& cdsEmprBanc);
void DefineGeralPagFields(plat::RecordSet& cdsGeralPag);
void DefineDadosFields(plat::RecordSet& cdsDados);
// The file read (DSHASHARQ, NRSEQARQ, DTARQUIVO): cdsArquivo, sent with the validation, and
// the same columns of cdsDados.
void DefineArquivoFields(plat::RecordSet& set);
void DefineBancoListaFields(plat::RecordSet& cdsBancoLista);
// cdsChaveBolCaixa and cdsBolBanrisul: the payable the server found for a bar code.
void DefineChaveBoletoFields(plat::RecordSet& set);

}  // namespace Cli_pag00202
