/*
 * Builds the column lists from which packets are created, one function for each packet. S, F and D
 * start from a default PacketField and set its kind, name, label and visibility; Fixed and Mask
 * take a finished field by value and return the changed copy, so they can wrap a helper call
 * inside a list. The field names do more than label a grid: AppendRows matches them against the
 * column names of a query, and a field without a matching column is left for the method to fill.
 */
#include "server/service/packet_defs.h"

namespace srv::defs {

namespace {
// The kind "string" is what AppendRows tests for: such a field receives text, while a field of
// another kind receives a number.
PacketField S(const char* name, int size, const char* label = "", bool visible = true) {
  PacketField f;
  f.name = name;
  f.kind = "string";
  f.size = size;
  f.label = label;
  f.visible = visible;
  return f;
}
// The format comes last, so a caller that needs one must also spell out the label and the
// visibility, as VRPAGO does.
PacketField F(const char* name, const char* label = "", bool visible = true, const char* format = "") {
  PacketField f;
  f.name = name;
  f.kind = "float";
  f.label = label;
  f.visible = visible;
  f.displayFormat = format;
  return f;
}
PacketField D(const char* name, const char* label = "", bool visible = true) {
  PacketField f;
  f.name = name;
  f.kind = "datetime";
  f.label = label;
  f.visible = visible;
  return f;
}
PacketField Fixed(PacketField f) {
  f.fixed = true;
  return f;
}
PacketField Mask(PacketField f, const char* mask) {
  f.editMask = mask;
  return f;
}
}  // namespace

// A field's place in this list is also its cell index in a row, because AppendRows writes by
// position. Code that finds its columns with Col survives a reordering; fixed indexes would not.
std::vector<PacketField> Retorno() {
  return {Fixed(S("CDLINHA", 10, "Linha")),
          D("DTPAGAMENTO", "Dt. Pagamento"),
          D("DTVENCIMENTO", "Dt. Vencimento"),
          F("VRNOMINAL", "", false),
          F("VRPAGO", "Valor Pago", true, "#,##0.00"),
          F("VRACRESCIMO", "Vr. Acréscimo"),
          F("VRDESCONTO", "Vr. Desconto"),
          F("VRFINALBPAG", "Valor Boleto", true, "#,##0.00"),
          S("CDFILIAL", 4, "", false),
          S("NRLANBOLPAG", 10, "Nº Documento"),
          S("CDTPBAIXAPAG", 2, "", false),
          S("NOSSONUMERO", 20, "Nosso Número"),
          S("IDSITUCNABP", 2, "Situação"),
          S("OCORRENCIA", 100, "", false),
          S("TPREGISTRO", 1, "", false),
          S("IDMOVIMENTO", 1, "", false),
          S("IDHEADERLOTE", 4, "", false),
          S("PSOCORR", 2, "", false),
          S("BOLETO", 10, "", false),
          S("SITUACAO", 2, "", false),
          S("CDREDUCONT", 3, "", false),
          S("CDCONTA", 20, "", false),
          S("CDAGENCIA", 10, "", false),
          S("CDFORNECED", 21, "", false),
          S("NMRAZSOCFORN", 40, "Razão Social"),
          Fixed(S("IDTPBOLPAG", 1, "", false)),
          S("STERRO", 20, "", false)};
}

// CDLINHA carries the whole aligned line number: three characters would lose line 1000.
std::vector<PacketField> Ocorrencia() {
  return {S("CDLINHA", 10, "Linha"), S("CDERRCNABP", 10, "Código"), S("DSERRCNABP", 200, "Descrição"),
          S("ORIGEM", 1, "", false)};
}

// DATANOME has no column in the query of GetCNABPag, which composes it from DTCNABPAG and
// NMOPERADOR once the rows are in. NMOPERADOR and NMBANCO come from AddNames.
std::vector<PacketField> CnabPag() {
  return {S("CDEMPRESA", 2, "", false),
          S("NRCNABPAG", 10, "Número CNAB"),
          S("IDTIPCNABPAG", 1, "", false),
          D("DTCNABPAG", "Data/Hora"),
          S("NMOPERADOR", 40, "Operador"),
          S("CDOPERADOR", 12, "", false),
          S("DSARQCNABPAG", 250, "Arquivo"),
          S("CDREDUCONT", 3, "", false),
          Mask(S("CDBANCO", 3, "Banco", false), "999;0; "),
          S("NMBANCO", 30, "", false),
          S("DATANOME", 200, "", false)};
}

// NRCNABPAGRET and NRRETCNABPAG are aliases given in the SELECT of GetBoletoPag: the first is the
// number of the return, 10 wide, the second its NOSSONUMERO, 20 wide. Renaming one here without
// its alias leaves the column unfilled.
std::vector<PacketField> BoletPagar() {
  auto liquido = F("VRFINALBPAG", "Líquido", true, "#,##0.00");
  liquido.editMask = "#,##0.00";
  return {D("DTVENBOLPAG", "Vencimento"),
          S("IDHABIBPAG", 1, "Hab.", false),
          S("NMFANTFORN", 40, "Fornecedor"),
          liquido,
          S("IDBPAGREAL", 1, "Bol. Real"),
          S("IDSITUCNABP", 2, "Situação CNAB"),
          S("CDFORNECED", 21, "", false),
          S("CDFILIAL", 4, "", false),
          S("NRLANBOLPAG", 10, "", false),
          S("CDREDUCONT", 3, "", false),
          S("CDFILIBAIPAG", 4, "", false),
          S("NRBAIXAPAG", 10, "", false),
          S("NRCNABPAGRET", 10, "", false),
          S("NRRETCNABPAG", 20, "", false),
          S("CDBANCO", 3, "", false),
          S("NMTPBAIXAPAG", 50, "Tipo de Baixa")};
}

// GetErroCNABPag also returns this packet without rows, so a caller gets the columns even when the
// payable does not exist.
std::vector<PacketField> ErrCnabBolP() {
  return {S("CDFILIAL", 4, "", false), S("NRLANBOLPAG", 10, "", false), S("CDBANCO", 3, "", false),
          S("CDERCNABBOLP", 10, "Código"), S("DSERRCNABP", 200, "Descrição da Ocorrência")};
}

std::vector<PacketField> EmprBanc() { return {S("IDLAYOUTCNAB", 3), S("IDPADRCNABPAG", 20)}; }

// GetParametros selects these six names; LoadParamPag reads CDTPCREDEST as well, which is not sent
// in this packet.
std::vector<PacketField> GeralPag() {
  return {S("CDAJMORAPAG", 2), S("CDAJMULTAPAG", 2), S("CDAJACREPAG", 2),
          S("CDAJDESCPAG", 2), S("CDAJUANTAUTO", 4), S("CDTPBXANTAUTO", 2)};
}

// The widths, 4 and 10, are those NormalizeKey aligns a key to.
std::vector<PacketField> ChaveBoleto() { return {S("CDFILIAL", 4), S("NRLANBOLPAG", 10)}; }

// NRDIAS is not read from the database: GetBoletoSemRetorno computes it for each row from
// DTREMESSA.
std::vector<PacketField> SemRetorno() {
  // D takes no display format, so the two date columns get theirs here, without a time of day.
  auto date = [](const char* name, const char* label) {
    PacketField f = D(name, label);
    f.displayFormat = "dd/mm/yyyy";
    return f;
  };
  return {S("CDBANCO", 3, "Banco"),
          S("NMBANCO", 30, "Nome do Banco"),
          S("NRREMESSA", 10, "Remessa"),
          date("DTREMESSA", "Enviada em"),
          F("NRDIAS", "Dias", true, "0"),
          S("CDFILIAL", 4, "Filial"),
          S("NRLANBOLPAG", 10, "Documento"),
          date("DTVENBOLPAG", "Vencimento"),
          S("CDFORNECED", 21, "", false),
          S("NMFANTFORN", 40, "Fornecedor"),
          F("VRFINALBPAG", "Vr. Líquido", true, "#,##0.00")};
}

}  // namespace srv::defs
