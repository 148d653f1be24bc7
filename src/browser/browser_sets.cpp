#include "browser/browser_sets.h"

namespace Cli_pag00200 {

using plat::FieldDef;
using plat::FieldKind;

namespace {
FieldDef Str(const char* name, int size, const char* label = "", bool visible = true) {
  FieldDef f;
  f.name = name;
  f.size = size;
  f.label = label;
  f.visible = visible;
  return f;
}
FieldDef Kind(const char* name, FieldKind kind, const char* label, const char* format = "") {
  FieldDef f;
  f.name = name;
  f.kind = kind;
  f.label = label;
  f.displayFormat = format;
  return f;
}
}  // namespace

void DefineCnabPagFields(plat::RecordSet& s) {
  FieldDef banco = Str("CDBANCO", 3);
  banco.editMask = "999;0; ";
  s.SetFields({Str("CDEMPRESA", 2), Str("NRCNABPAG", 10, "Número CNAB"), Str("IDTIPCNABPAG", 1),
               Kind("DTCNABPAG", FieldKind::DateTime, "Data/Hora", "ddd ddddd hh:nn"), Str("NMOPERADOR", 40, "Operador"),
               Str("CDOPERADOR", 12), Str("DSARQCNABPAG", 250, "Arquivo"), Str("CDREDUCONT", 3), banco,
               Str("NMBANCO", 30), Str("DATANOME", 200)});
}

void DefineBoletPagarFields(plat::RecordSet& s) {
  s.SetFields({Kind("DTVENBOLPAG", FieldKind::DateTime, "Vencimento", "dd/mm/yyyy"), Str("IDHABIBPAG", 1, "Hab.", false),
               Str("NMFANTFORN", 40, "Fornecedor"), Kind("VRFINALBPAG", FieldKind::Float, "Líquido", "#,##0.00"),
               Str("IDBPAGREAL", 1, "Bol. Real"), Str("IDSITUCNABP", 2, "Situação CNAB"), Str("CDFORNECED", 21),
               Str("CDFILIAL", 4), Str("NRLANBOLPAG", 10), Str("CDREDUCONT", 3), Str("CDFILIBAIPAG", 4),
               Str("NRBAIXAPAG", 10), Str("NRCNABPAGRET", 10), Str("NRRETCNABPAG", 20), Str("CDBANCO", 3),
               Str("NMTPBAIXAPAG", 50, "Tipo de Baixa")});
}

void DefineErrCnabBolPFields(plat::RecordSet& s) {
  s.SetFields({Str("CDFILIAL", 4), Str("NRLANBOLPAG", 10), Str("CDBANCO", 3), Str("CDERCNABBOLP", 10, "Código"),
               Str("DSERRCNABP", 200, "Descrição da Ocorrência")});
}

}  // namespace Cli_pag00200
