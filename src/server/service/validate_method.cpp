// ValidaArqCNAB: the working set matched with the payables.
#include <map>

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

// Gathers once what the checks of all rows share. The bank is looked up first because its CNAB
// code selects both the company's EMPRBANC row and the occurrence tables.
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
  // A company without an EMPRBANC row for the bank is no error; the tables are then chosen with an
  // empty pattern.
  std::string padr = emprBanc.empty() ? "" : emprBanc.Str(0, "IDPADRCNABPAG");
  c.book = std::make_unique<OccurrenceBook>(db, OccurrenceTables(c.cdBancCnab, padr));
  c.params = LoadParamPag(db);
  // The keys are collected for a single LoadPayables call. They must be normalized just as
  // RowChecker::Check does it, or its lookup would miss payables that exist.
  std::vector<PayableKey> keys;
  for (std::size_t r = 0; r < retorno.RowCount(); ++r)
    if (IsPayableRow(retorno, r)) keys.push_back(NormalizeKey(retorno.Str(r, "CDFILIAL"), retorno.Str(r, "NRLANBOLPAG")));
  c.payables = LoadPayables(db, keys);
  return c;
}

Packet CanonicalRetorno(Packet&& in) {
  Packet out(defs::Retorno());
  std::vector<int> map;
  // Holds, for each of our columns, its position in the client's packet; a negative one was not
  // sent and its cell stays as AddRow left it.
  for (const auto& f : out.fields()) map.push_back(in.Col(f.name));
  for (std::size_t r = 0; r < in.RowCount(); ++r) {
    std::size_t row = out.AddRow();
    // Taken row by row, so that the packet is not held twice.
    std::vector<nlohmann::json> cells = in.TakeRow(r);
    for (std::size_t i = 0; i < map.size(); ++i) {
      if (map[i] < 0) continue;
      const auto& f = out.fields()[i];
      // The kind test below works both ways: text goes only into a string column, and a number
      // only into a column of another kind.
      auto& cell = cells[static_cast<std::size_t>(map[i])];
      // A cell of another kind than ours is dropped rather than trusted.
      if (!cell.is_null() && (f.kind == "string") == cell.is_string()) out.SetAt(row, i, std::move(cell));
    }
  }
  return out;
}

// Answers the working set with its verdict columns filled, followed by the list of occurrences.
// The client's occurrence packet is ignored: descriptions come from the book the server loaded.
nlohmann::json RetornoCNAB::ValidaArqCNAB(const std::string& empresaArg, const std::string& cdBanco,
                                          nlohmann::json retornoJson, const nlohmann::json& /*ocorrencia*/,
                                          const nlohmann::json& msgJson, const nlohmann::json& arquivoJson) {
  return Wrapped("ValidaArqCNAB", [&] {
    std::string empresa = plat::Ajusta(empresaArg, 2);
    // Comes before the packets are parsed, so an operator without access to the company gets no
    // further.
    RequireCompany(db_, operador_, empresa);
    Packet retorno = CanonicalRetorno(Packet::Parse(std::move(retornoJson), limits_.maxRowsIn));
    MsgTable msg = MsgTable::FromPacket(Packet::Parse(msgJson, 10000));
    ReturnContext ctx = LoadReturnContext(db_, empresa, cdBanco, retorno);

    Packet ocorr(defs::Ocorrencia());
    // A file imported before is a finding of the whole file, ahead of the lines' own.
    if (arquivoJson.is_object()) {
      if (auto earlier = FindEarlierImport(db_, empresa, ctx.cdBanco, FileIdentityOf(Packet::Parse(arquivoJson, 1)))) {
        // CDLINHA is left unset, since this finding belongs to no single line.
        std::size_t o = ocorr.AddRow();
        ocorr.SetStr(o, "CDERRCNABP", "ARQ_JA_IMP");
        ocorr.SetStr(o, "DSERRCNABP", EarlierImportText(msg, *earlier));
        ocorr.SetStr(o, "ORIGEM", "S");
      }
    }
    RowChecker checker(empresa, ctx.cdBanco, ctx.params, ctx.payables, *ctx.book);
    std::map<std::string, bool> visible;
    checker.SetVisibleCompanies([&](const std::string& e) {
      // The access answer is kept per company, so many rows naming the same company ask only once.
      auto [it, fresh] = visible.try_emplace(e, false);
      if (fresh) it->second = AcessoOperEmpresa(db_, operador_, e);
      return it->second;
    });
    for (std::size_t r = 0; r < retorno.RowCount(); ++r) {
      // Other rows go back without a verdict.
      if (!IsPayableRow(retorno, r)) continue;
      RowVerdict v = checker.Check(retorno, r);
      const std::string linha = retorno.Str(r, "CDLINHA");
      // The server's values replace what the client sent. A payable of another visible company is
      // found too, but its data is not copied into the row.
      if (v.payable && v.sameCompany) {
        const PayableInfo& b = *v.payable;
        retorno.Set(r, "VRNOMINAL", b.nominal);
        retorno.Set(r, "VRFINALBPAG", b.liquido);
        retorno.SetStr(r, "CDTPBAIXAPAG", b.tpBaixa);
        retorno.SetStr(r, "CDREDUCONT", b.reduCont);
        retorno.SetStr(r, "CDFORNECED", b.fornecedor);
        retorno.SetStr(r, "NMRAZSOCFORN", b.razaoSocial);
        retorno.SetStr(r, "IDTPBOLPAG", b.tpBol);
      }
      // "B" says only that the payable was found; a row with EMP_DIF is "B" here and "N" in
      // SITUACAO.
      retorno.SetStr(r, "TPREGISTRO", v.payable ? "B" : "N");
      retorno.SetStr(r, "SITUACAO", v.accepted() ? "S" : "N");
      // Only the first finding fits here; all of them go to the occurrences. An unknown situation
      // has no finding, so the column's name stands in for one.
      retorno.SetStr(r, "STERRO", v.findings.empty() ? (v.validSituation ? "" : "IDSITUCNABP") : v.findings[0].key);

      // ORIGEM separates the bank's own codes, "B", from the server's findings, "S".
      for (const auto& code : SplitOccurrences(retorno.Str(r, "OCORRENCIA"), retorno.Str(r, "PSOCORR"))) {
        std::size_t o = ocorr.AddRow();
        ocorr.SetStr(o, "CDLINHA", linha);
        ocorr.SetStr(o, "CDERRCNABP", code);
        ocorr.SetStr(o, "DSERRCNABP", ctx.book->Describe(code));
        ocorr.SetStr(o, "ORIGEM", "B");
      }
      for (const auto& f : v.findings) {
        std::size_t o = ocorr.AddRow();
        ocorr.SetStr(o, "CDLINHA", linha);
        ocorr.SetStr(o, "CDERRCNABP", f.key);
        ocorr.SetStr(o, "DSERRCNABP", msg.Msg(f.key, f.args));
        ocorr.SetStr(o, "ORIGEM", "S");
      }
    }
    return plat::WrapOk(nlohmann::json::array({retorno.TakeJson(), ocorr.TakeJson()}));
  });
}

}  // namespace srv
