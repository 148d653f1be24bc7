/*
 * Gives the import dialog's record sets their columns, without creating or filling the sets. The
 * form's CreateRecordSets passes these functions along and creates each set after its columns are
 * defined. Other code reaches the columns by name, so a renamed one must change there too.
 */
#include "import/dialog_sets.h"

namespace Cli_pag00202 {

using plat::FieldDef;
using plat::FieldKind;

namespace {
// Hidden unless a label and visibility are given: these travel, the bank list shows.
FieldDef Str(const char* name, int size, const char* label = "", bool visible = false) {
  return plat::StringField(name, size, label, visible);
}
}  // namespace

void DefineEmprBancFields(plat::RecordSet& s) { s.SetFields({Str("IDLAYOUTCNAB", 3), Str("IDPADRCNABPAG", 20)}); }

void DefineGeralPagFields(plat::RecordSet& s) {
  s.SetFields({Str("CDAJMORAPAG", 2), Str("CDAJMULTAPAG", 2), Str("CDAJACREPAG", 2), Str("CDAJDESCPAG", 2),
               Str("CDAJUANTAUTO", 4), Str("CDTPBXANTAUTO", 2)});
}

void DefineDadosFields(plat::RecordSet& s) {
  FieldDef banco = Str("CDBANCO", 3);
  banco.editMask = "999;0; ";
  FieldDef lancamento;
  lancamento.name = lancamento.label = "DTLANCAMENTO";
  lancamento.kind = FieldKind::DateTime;
  s.SetFields({Str("CDEMPRESA", 2), Str("CDOPERADOR", 12), Str("DSARQCNABPAG", 250, "Arquivo"), banco, lancamento,
               Str("CDFILIAL", 4)});
  // The columns of cdsArquivo are repeated under the same names, which lets sbtConfirmaClick copy
  // them by name.
  DefineArquivoFields(s);
  s.AddField(Str("IDREIMPORTA", 1));  // "S": the operator confirmed importing a file imported before
}

// Adds columns one by one instead of setting the whole list, because it also extends the list that
// DefineDadosFields has begun.
void DefineArquivoFields(plat::RecordSet& s) {
  FieldDef data;
  data.name = data.label = "DTARQUIVO";
  data.kind = FieldKind::DateTime;
  // A SHA-256 in hexadecimal takes 64 characters, two for each of its 32 bytes.
  s.AddField(Str("DSHASHARQ", 64));
  s.AddField(Str("NRSEQARQ", 10));
  s.AddField(data);
}

void DefineBancoListaFields(plat::RecordSet& s) {
  s.SetFields({Str("CDBANCO", 3, "Código", true), Str("NMBANCO", 30, "Nome", true), Str("CDBANCCNAB", 3),
               Str("CDPICTCONT", 20)});
}

void DefineChaveBoletoFields(plat::RecordSet& s) { s.SetFields({Str("CDFILIAL", 4), Str("NRLANBOLPAG", 10)}); }

}  // namespace Cli_pag00202
