/*
 * Defines the columns of the four sets a read works with, and the form of the line number that
 * ties them together. Each Define function replaces the field list through SetFields, and the
 * sizes matter because texts and line keys are copied from one set to another.
 */
#include "import/working_set.h"

#include "platform/text.h"

namespace Cli_pag00202 {

using plat::FieldDef;
using plat::FieldKind;

namespace {
// An empty label falls back to the field name, and fields are hidden unless asked otherwise:
// Str("CDFILIAL", 4) is an invisible field labelled CDFILIAL.
FieldDef Str(const char* name, int size, const char* label = "", bool visible = false, bool fixed = false) {
  FieldDef d;
  d.name = name;
  d.kind = FieldKind::String;
  d.size = size;
  d.fixed = fixed;
  d.label = *label ? label : name;
  d.visible = visible;
  return d;
}
FieldDef Num(const char* name, const char* label = "", bool visible = false, const char* format = "") {
  FieldDef d;
  d.name = name;
  d.kind = FieldKind::Float;
  d.label = *label ? label : name;
  d.visible = visible;
  d.displayFormat = format;
  return d;
}
FieldDef Date(const char* name, const char* label) {
  FieldDef d;
  d.name = name;
  d.kind = FieldKind::DateTime;
  d.label = label;
  d.visible = true;
  return d;
}
}  // namespace

void DefineRetornoFields(plat::RecordSet& s) {
  s.SetFields({
      Str("CDLINHA", 10, "Linha", true, true),
      Date("DTPAGAMENTO", "Dt. Pagamento"),
      Date("DTVENCIMENTO", "Dt. Vencimento"),
      Num("VRNOMINAL"),
      Num("VRPAGO", "Valor Pago", true, "#,##0.00"),
      Num("VRACRESCIMO", "Vr. Acréscimo", true),
      Num("VRDESCONTO", "Vr. Desconto", true),
      Num("VRFINALBPAG", "Valor Boleto", true, "#,##0.00"),
      Str("CDFILIAL", 4),
      Str("NRLANBOLPAG", 10, "Nº Documento", true),
      Str("CDTPBAIXAPAG", 2),
      Str("NOSSONUMERO", 20, "Nosso Número", true),
      Str("IDSITUCNABP", 2, "Situação", true),
      Str("OCORRENCIA", 100),
      Str("TPREGISTRO", 1),
      Str("IDMOVIMENTO", 1),
      Str("IDHEADERLOTE", 4),
      Str("PSOCORR", 2),
      Str("BOLETO", 10),
      Str("SITUACAO", 2),
      Str("CDREDUCONT", 3),
      Str("CDCONTA", 20),
      Str("CDAGENCIA", 10),
      Str("CDFORNECED", 21),
      Str("NMRAZSOCFORN", 40, "Razão Social", true),
      Str("IDTPBOLPAG", 1, "", false, true),
      Str("STERRO", 20),
  });
}

void DefineErroFields(plat::RecordSet& s) {
  // DESCRICAO is as wide as the DSERRCNABP it is filled from, so a finding's text fits whole.
  // CDGERAL holds "S" or "N".
  s.SetFields({Str("CDLINHA", 10, "Linha", true), Str("DESCRICAO", 200, "Observação", true), Str("CDGERAL", 1)});
}

void DefineOcorrenciaFields(plat::RecordSet& s) {
  // Ten characters for the line, like the other sets: a line past 999 must keep its number.
  s.SetFields({Str("CDLINHA", 10), Str("CDERRCNABP", 10), Str("DSERRCNABP", 200), Str("ORIGEM", 1)});
}

void DefineMsgFields(plat::RecordSet& s) { s.SetFields({Str("CDMESSAGE", 50), Str("DSMESSAGE", 200)}); }

// Width 10 matches CDLINHA in the sets. ValidaArquivo adjusts the server's line numbers the same
// way, which lets a problem be matched to its row by plain text equality.
std::string LineKey(long long lineNumber) { return plat::Ajusta(std::to_string(lineNumber), 10); }

}  // namespace Cli_pag00202
