/*
 * Turns what the server keeps of an imported return into a ReturnReport. HeaderOfReturn copies the
 * heading from the list's current row, and FromImported joins it with the two packets of the
 * answer, each a list of field names and rows of cells by position. The occurrences are read
 * first, grouped by CDFILIAL and NRLANBOLPAG, so that each rejected payable can then look up its
 * own.
 */
#include "report/imported_report.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/datetime.h"
#include "platform/text.h"

namespace report {

namespace {

// A cell of another type, null included, reads as empty text here and as 0 in Num.
std::string Str(const nlohmann::json& cell) { return cell.is_string() ? cell.get<std::string>() : std::string(); }
double Num(const nlohmann::json& cell) { return cell.is_number() ? cell.get<double>() : 0.0; }

// Column positions of a packet by name; -1 when absent.
struct Columns {
  explicit Columns(const nlohmann::json& packet) : fields(packet.at("fields")) {}
  int operator()(const char* name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].value("name", "") == name) return static_cast<int>(i);
    return -1;
  }
  // A reference into the packet, which must outlive this object.
  const nlohmann::json& fields;
};

const nlohmann::json& Cell(const nlohmann::json& row, int col) {
  // An absent column reads as null, which Str and Num turn into empty text or 0. Static, because a
  // reference to it is returned.
  static const nlohmann::json kNull;
  return col < 0 ? kNull : row[static_cast<std::size_t>(col)];
}

}  // namespace

ReturnReport FromImported(const ImportedHeader& h, const nlohmann::json& result) {
  const plat::TMessages& msg = ReportMessages();
  ReturnReport out;
  out.titulo = Msg("TITULO_IMPORTADO", {NumberText(plat::AllTrim(h.retorno))});
  out.cabecalho = {{msg.Msg("EMPRESA"), plat::AllTrim(h.empresa + " - " + h.nmEmpresa)},
                   {msg.Msg("BANCO"), plat::AllTrim(h.banco + " - " + h.nmBanco)},
                   {msg.Msg("ARQUIVO"), h.arquivo},
                   {msg.Msg("IMPORTADO_EM"), h.importadoEm == 0 ? std::string()
                                                                : plat::FormatDateTime("dd/mm/yyyy hh:nn", h.importadoEm)},
                   {msg.Msg("OPERADOR"), h.operador}};
  // With this set, the printed report shows the notice in place of a problem list.
  out.aviso = msg.Msg("PROBLEMAS_NAO_GUARDADOS");

  // Occurrences by payable: "code - description", in their order.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> motivos;
  {
    const nlohmann::json& packet = result.at("ocorrencias");
    const Columns col(packet);
    const int f = col("CDFILIAL"), d = col("NRLANBOLPAG"), c = col("CDERCNABBOLP"), t = col("DSERRCNABP");
    for (const auto& row : packet.at("rows")) {
      const std::string code = plat::AllTrim(Str(Cell(row, c))), text = Str(Cell(row, t));
      // The server may have worded the description with its code already.
      const bool coded = code.empty() || text.rfind(code + " ", 0) == 0;
      // Code "X1" with the text "Paid" gives "X1 - Paid"; "X1 Paid" is kept as it stands, and so
      // is a text without a code.
      motivos[{Str(Cell(row, f)), Str(Cell(row, d))}].push_back(coded ? text : code + " - " + text);
    }
  }

  const nlohmann::json& packet = result.at("boletos");
  const Columns col(packet);
  const int linha = col("CDLINHA"), filial = col("CDFILIAL"), doc = col("NRLANBOLPAG"), nosso = col("NOSSONUMERO"),
            venc = col("DTVENBOLPAG"), forn = col("NMRAZSOCFORN"), final_ = col("VRFINALBPAG"), pago = col("VRPAGO"),
            situ = col("IDSITUCNABP");
  for (const auto& row : packet.at("rows")) {
    const std::string code = Str(Cell(row, situ));
    const std::int64_t cents = PayableCents(Num(Cell(row, pago)), Num(Cell(row, final_)));
    out.resumo.Add(code, cents);
    // Every row has entered the totals by now; only rejected payables go on to the list.
    if (SituationOf(code) != Situation::Rejeitado) continue;
    ReportPayable p;
    p.linha = NumberText(Str(Cell(row, linha)));
    const std::string f = Str(Cell(row, filial)), d = Str(Cell(row, doc));
    p.documento = d;  // as the review shows it
    p.nossoNumero = Str(Cell(row, nosso));
    p.fornecedor = Str(Cell(row, forn));
    // Num gives 0 for a null cell, so 0 is taken as no date and left blank instead of being
    // formatted as a day.
    const double v = Num(Cell(row, venc));
    p.vencimento = v == 0 ? std::string() : plat::FormatDateTime("dd/mm/yyyy", v);
    p.cents = cents;
    p.situacao = msg.Msg(SituationKey(Situation::Rejeitado));
    if (auto it = motivos.find({f, d}); it != motivos.end()) p.motivos = std::move(it->second);
    out.pendencias.push_back(std::move(p));
  }
  return out;
}

ImportedHeader HeaderOfReturn(plat::RecordSet& cdsCnabPag, const std::string& empresa, const std::string& nmEmpresa) {
  ImportedHeader h;
  h.empresa = empresa;
  h.nmEmpresa = nmEmpresa;
  h.retorno = cdsCnabPag.FieldByName("NRCNABPAG").AsString();
  h.banco = cdsCnabPag.FieldByName("CDBANCO").AsString();
  h.nmBanco = cdsCnabPag.FieldByName("NMBANCO").AsString();
  h.arquivo = cdsCnabPag.FieldByName("DSARQCNABPAG").AsString();
  h.operador = cdsCnabPag.FieldByName("NMOPERADOR").AsString();
  h.importadoEm = cdsCnabPag.FieldByName("DTCNABPAG").AsDateTime();
  return h;
}

}  // namespace report
