// ValidaArqCNAB: the working set matched with the payables.
#include <map>
#include <stdexcept>
#include <string_view>

#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/errors.h"
#include "server/service/file_identity.h"
#include "server/service/msg_table.h"
#include "server/service/occurrences.h"
#include "server/service/packet_defs.h"
#include "server/service/retorno_cnab.h"
#include "server/service/return_context.h"
#include "server/service/row_check.h"

namespace srv {

namespace {

// Writes a packet's cells by column index, as SetStr would by name: "" stores null.
class ColumnWriter {
 public:
  // Holds a reference, so the packet must outlive the writer; the writing methods are const
  // because they change the packet, not the writer.
  explicit ColumnWriter(Packet& p) : p_(p) {}
  std::size_t Col(std::string_view name) const {
    const int c = p_.Col(name);
    // A negative index cast to size_t would become a huge column number, so an unknown name stops
    // here instead.
    if (c < 0) throw std::logic_error("campo inexistente no pacote: " + std::string(name));
    return static_cast<std::size_t>(c);
  }
  void Text(std::size_t row, std::size_t col, std::string_view v) const {
    if (v.empty())
      p_.SetNullAt(row, col);
    else
      p_.SetTextAt(row, col, std::string(v));
  }

 private:
  Packet& p_;
};

}  // namespace

// The steps build on each other: the bank row gives the CNAB bank code, that code with the company
// gives the layout standard, both choose the occurrence tables, and the rows of the packet decide
// which payables are loaded. An unknown bank ends it with BANCO_INV before the rest is read.
ReturnContext LoadReturnContext(db::Database& db, const std::string& empresa, const std::string& cdBanco,
                                const Packet& retorno) {
  ReturnContext c;
  c.empresa = empresa;
  c.cdBanco = plat::Ajusta(cdBanco, 3);
  auto bank = db::Select(db.session(), "SELECT CDBANCCNAB FROM BANCO WHERE CDBANCO = :b", {db::P("b", c.cdBanco)});
  if (bank.empty()) throw ServiceError("BANCO_INV", "Banco não cadastrado.");
  c.cdBancCnab = plat::AllTrim(bank.Str(0, "CDBANCCNAB"));
  auto emprBanc = db::Select(db.session(), "SELECT IDPADRCNABPAG FROM EMPRBANC WHERE CDEMPRESA = :e AND CDBANCCNAB = :b",
                             {db::P("e", empresa), db::P("b", c.cdBancCnab)});
  // A company without an EMPRBANC row for this bank is no error: the occurrence tables are then
  // chosen with an empty standard.
  std::string padr = emprBanc.empty() ? "" : emprBanc.Str(0, "IDPADRCNABPAG");
  c.book = std::make_unique<OccurrenceBook>(db, OccurrenceTables(c.cdBancCnab, padr));
  c.params = LoadParamPag(db);
  std::vector<PayableKey> keys;
  for (std::size_t r = 0; r < retorno.RowCount(); ++r)
    if (IsPayableRow(retorno, r)) keys.push_back(NormalizeKey(retorno.Str(r, "CDFILIAL"), retorno.Str(r, "NRLANBOLPAG")));
  c.payables = LoadPayables(db, keys);
  return c;
}

// The result has exactly the fields of defs::Retorno(), whatever the client sent: extra columns
// are left behind, and the column look-ups by name further on can rely on every field being there.
Packet CanonicalRetorno(Packet&& in) {
  Packet out(defs::Retorno());
  for (std::size_t r = 0; r < in.RowCount(); ++r) out.AddRow();
  // Moved column by column, so that the packet is not held twice; a cell of another kind
  // than ours is dropped rather than trusted.
  for (std::size_t i = 0; i < out.fields().size(); ++i)
    if (const int from = in.Col(out.fields()[i].name); from >= 0) out.MoveColumnFrom(i, in, static_cast<std::size_t>(from));
  return out;
}

nlohmann::json RetornoCNAB::ValidaArqCNAB(const std::string& empresa, const std::string& cdBanco,
                                          nlohmann::json retorno, const nlohmann::json& ocorrencia,
                                          const nlohmann::json& msg, const nlohmann::json& arquivo) {
  return ValidaArqCNABAnswer(empresa, cdBanco, std::move(retorno), ocorrencia, msg, arquivo).TakeJson();
}

// The occurrences sent by the client are ignored; that packet is built anew from the bank's codes
// and the checker's findings.
PacketAnswer RetornoCNAB::ValidaArqCNABAnswer(const std::string& empresaArg, const std::string& cdBanco,
                                              PacketArg retornoArg, const nlohmann::json& /*ocorrencia*/,
                                              const nlohmann::json& msgJson, const nlohmann::json& arquivoJson) {
  PacketAnswer answer;
  answer.body = Wrapped("ValidaArqCNAB", [&] {
    std::string empresa = plat::Ajusta(empresaArg, 2);
    RequireCompany(db_, operador_, empresa);
    Packet retorno = CanonicalRetorno(retornoArg.Take(limits_.maxRowsIn));
    MsgTable msg = MsgTable::FromPacket(Packet::Parse(msgJson, 10000));
    ReturnContext ctx = LoadReturnContext(db_, empresa, cdBanco, retorno);

    Packet ocorr(defs::Ocorrencia());
    // A file imported before is a finding of the whole file, ahead of the lines' own.
    if (arquivoJson.is_object()) {
      // An earlier import does not end the validation: the rows are still checked, and their notes
      // follow this one, which carries no CDLINHA.
      if (auto earlier = FindEarlierImport(db_, empresa, ctx.cdBanco, FileIdentityOf(Packet::Parse(arquivoJson, 1)))) {
        std::size_t o = ocorr.AddRow();
        ocorr.SetStr(o, "CDERRCNABP", "ARQ_JA_IMP");
        ocorr.SetStr(o, "DSERRCNABP", EarlierImportText(msg, *earlier));
        ocorr.SetStr(o, "ORIGEM", "S");
      }
    }
    // One checker serves the whole loop, since it remembers what earlier rows settle. It keeps
    // references into ctx, which therefore has to outlive it.
    RowChecker checker(empresa, ctx.cdBanco, ctx.params, ctx.payables, *ctx.book);
    std::map<std::string, bool> visible;
    checker.SetVisibleCompanies([&](const std::string& e) {
      // The access question is put once per company: only the first try_emplace is fresh, so 500
      // rows naming the same other company cost one call.
      auto [it, fresh] = visible.try_emplace(e, false);
      if (fresh) it->second = AcessoOperEmpresa(db_, operador_, e);
      return it->second;
    });
    // Columns found once, not by name for every cell of a long file.
    const ColumnWriter out(retorno), notes(ocorr);
    const std::size_t cNominal = out.Col("VRNOMINAL"), cLiquido = out.Col("VRFINALBPAG"),
                      cTpBaixa = out.Col("CDTPBAIXAPAG"), cReduCont = out.Col("CDREDUCONT"),
                      cFornec = out.Col("CDFORNECED"), cRazao = out.Col("NMRAZSOCFORN"), cTpBol = out.Col("IDTPBOLPAG"),
                      cTipo = out.Col("TPREGISTRO"), cSituacao = out.Col("SITUACAO"), cErro = out.Col("STERRO");
    const std::size_t nLinha = notes.Col("CDLINHA"), nCodigo = notes.Col("CDERRCNABP"),
                      nTexto = notes.Col("DSERRCNABP"), nOrigem = notes.Col("ORIGEM");
    const auto note = [&](const std::string& linha, const std::string& code, const std::string& text, const char* origem) {
      const std::size_t o = ocorr.AddRow();
      notes.Text(o, nLinha, linha);
      notes.Text(o, nCodigo, code);
      notes.Text(o, nTexto, text);
      notes.Text(o, nOrigem, origem);
    };
    for (std::size_t r = 0; r < retorno.RowCount(); ++r) {
      if (!IsPayableRow(retorno, r)) continue;
      RowVerdict v = checker.Check(retorno, r);
      const std::string linha = retorno.Str(r, "CDLINHA");
      // Both conditions are needed: a payable of another company may be found when the operator
      // can see it, but its amounts and supplier are not copied into the row.
      if (v.payable && v.sameCompany) {
        const PayableInfo& b = *v.payable;
        retorno.SetNumAt(r, cNominal, b.nominal);
        retorno.SetNumAt(r, cLiquido, b.liquido);
        out.Text(r, cTpBaixa, b.tpBaixa);
        out.Text(r, cReduCont, b.reduCont);
        out.Text(r, cFornec, b.fornecedor);
        out.Text(r, cRazao, b.razaoSocial);
        out.Text(r, cTpBol, b.tpBol);
      }
      // TPREGISTRO tells whether the payable was found, SITUACAO whether the row may be imported:
      // a found payable with a finding gives "B" and "N".
      out.Text(r, cTipo, v.payable ? "B" : "N");
      out.Text(r, cSituacao, v.accepted() ? "S" : "N");
      // STERRO has room for one key, so the first finding wins; without findings, a bad situation
      // is marked by its field name. A row with neither gets null.
      out.Text(r, cErro, v.findings.empty() ? (v.validSituation ? "" : "IDSITUCNABP") : v.findings[0].key);

      // The bank's codes (origin "B") come before the server's findings (origin "S"): two codes
      // and one finding make three notes with the same CDLINHA.
      for (const auto& code : SplitOccurrences(retorno.Str(r, "OCORRENCIA"), retorno.Str(r, "PSOCORR")))
        note(linha, code, ctx.book->Describe(code), "B");
      for (const auto& f : v.findings) note(linha, f.key, msg.Msg(f.key, f.args), "S");
    }
    // The client gets the rows first and the occurrences second. Both packets are moved out here,
    // so the column writers must not be used after this.
    return plat::WrapOk(nlohmann::json::array({answer.Slot(std::move(retorno)), answer.Slot(std::move(ocorr))}));
  });
  return answer;
}

}  // namespace srv
