#pragma once
// The texts of the screens' look-up queries, in their four dialects.
#include "platform/query/adoib_query.h"

namespace plat::lookup {

QueryTexts Empresa();          // qryEmpresa of the browser (P_CDEMPRESA, null: all)
QueryTexts BancoBrowser();     // qryBanco of the browser (P_CDBANCO)
QueryTexts BancoImportacao();  // qryBanco of the import dialog (P_CDBANCO, null: all)
QueryTexts Operador();         // qryOperador of the filter dialog
QueryTexts Fornecedor();       // qryFornecedor
QueryTexts BancBene();         // qryBancBene
QueryTexts FormaPag();         // qryFormaPag
QueryTexts AgenciaBanestes();  // qryAgenciaBanestes (P_CDCONTCORR, P_CDBANCO)
QueryTexts EmprRelacFili();    // qryEmprRelacFili (P_CDEMPRESA, P_NRINSJURFILI)

}  // namespace plat::lookup
