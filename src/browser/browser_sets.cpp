/*
 * Defines the columns of three record sets: returns, payables and occurrences. Each function
 * replaces nothing but the field list of the set it is given, and loads no rows. CDFILIAL,
 * NRLANBOLPAG and CDBANCO appear in both the payables and the occurrences with equal sizes, so
 * their values can be compared directly.
 */
#include "browser/browser_sets.h"

namespace Cli_pag00200 {

using plat::FieldDef;

void DefineCnabPagFields(plat::RecordSet& s) {
  // Built apart from the others because the mask has to be set before the definition is copied
  // into the list; its three digit positions match the column's size of 3.
  FieldDef banco = plat::StringField("CDBANCO", 3);
  banco.editMask = "999;0; ";
  s.SetFields({plat::StringField("CDEMPRESA", 2), plat::StringField("NRCNABPAG", 10, "Número CNAB"), plat::StringField("IDTIPCNABPAG", 1),
               plat::DateField("DTCNABPAG", "Data/Hora", true, "ddd ddddd hh:nn"), plat::StringField("NMOPERADOR", 40, "Operador"),
               plat::StringField("CDOPERADOR", 12), plat::StringField("DSARQCNABPAG", 250, "Arquivo"), plat::StringField("CDREDUCONT", 3), banco,
               plat::StringField("NMBANCO", 30), plat::StringField("DATANOME", 200)});
}

// NRCNABPAGRET has the same size, 10, as NRCNABPAG in the returns.
void DefineBoletPagarFields(plat::RecordSet& s) {
  s.SetFields({plat::DateField("DTVENBOLPAG", "Vencimento", true, "dd/mm/yyyy"), plat::StringField("IDHABIBPAG", 1, "Hab.", false),
               plat::StringField("NMFANTFORN", 40, "Fornecedor"), plat::FloatField("VRFINALBPAG", "Líquido", true, "#,##0.00"),
               plat::StringField("IDBPAGREAL", 1, "Bol. Real"), plat::StringField("IDSITUCNABP", 2, "Situação CNAB"), plat::StringField("CDFORNECED", 21),
               plat::StringField("CDFILIAL", 4), plat::StringField("NRLANBOLPAG", 10), plat::StringField("CDREDUCONT", 3), plat::StringField("CDFILIBAIPAG", 4),
               plat::StringField("NRBAIXAPAG", 10), plat::StringField("NRCNABPAGRET", 10), plat::StringField("NRRETCNABPAG", 20), plat::StringField("CDBANCO", 3),
               plat::StringField("NMTPBAIXAPAG", 50, "Tipo de Baixa")});
}

void DefineErrCnabBolPFields(plat::RecordSet& s) {
  s.SetFields({plat::StringField("CDFILIAL", 4), plat::StringField("NRLANBOLPAG", 10), plat::StringField("CDBANCO", 3), plat::StringField("CDERCNABBOLP", 10, "Código"),
               plat::StringField("DSERRCNABP", 200, "Descrição da Ocorrência")});
}

}  // namespace Cli_pag00200
