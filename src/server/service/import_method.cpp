// ImportaCNAB: records the return, links the accepted payables and settles the paid ones,
// all in one transaction.
#include <algorithm>
#include <map>

#include <soci/soci.h>
#include <spdlog/spdlog.h>

#include "platform/datetime.h"
#include "platform/server_result.h"
#include "platform/text.h"
#include "server/db/bulk.h"
#include "server/db/sql.h"
#include "server/service/access.h"
#include "server/service/errors.h"
#include "server/service/file_identity.h"
#include "server/service/import_key.h"
#include "server/service/import_writes.h"
#include "server/service/msg_table.h"
#include "server/service/retorno_cnab.h"
#include "server/service/return_context.h"
#include "server/service/row_check.h"
#include "server/service/sequence.h"

namespace srv {

namespace {

// An import this large grows the tables it inserts into enough to take their statistics
// again (the payables' count and keys stay as they were).
constexpr std::size_t kAnalyzeAfterRows = 1000;

struct Accepted {
  std::size_t row;
  RowVerdict verdict;
};

// A write that lost against another import: a key taken, a lock or a deadlock.
bool IsConflict(const std::string& text) {
  for (const char* s : {"UNIQUE", "unique", "duplicate key", "deadlock", "locked", "could not serialize", "busy"})
    if (text.find(s) != std::string::npos) return true;
  return false;
}

std::string Number(long long n, int width) { return plat::Ajusta(std::to_string(n), width); }

// A row sent as accepted that the checks refuse now. Settled or adjusted meanwhile: another
// import got there first. Anything else is told as the finding of its line, so that a packet
// changed after validation is refused for what it is.
template <class Conflict>
ServiceError Refusal(const std::string& linha, const RowVerdict& v, const MsgTable& msg, const Conflict& conflict) {
  const auto nz = linha.find_first_not_of('0');
  const std::string shown = nz == std::string::npos ? linha : linha.substr(nz);
  if (v.findings.empty()) return ServiceError("IDSITUCNABP", msg.Msg("LINHA_RECUSADA", {shown, msg.Msg("SITU_INV")}));
  const Finding& f = v.findings.front();
  if (f.key == "BOL_BAIXADO" || f.key == "AJUSTE_CAD") return conflict();
  return ServiceError(f.key, msg.Msg("LINHA_RECUSADA", {shown, msg.Msg(f.key, f.args)}));
}

}  // namespace

nlohmann::json RetornoCNAB::ImportaCNAB(PacketArg retornoArg, const nlohmann::json& /*ocorrencia*/,
                                        const nlohmann::json& dadosJson, const nlohmann::json& msgJson) {
  return Wrapped("ImportaCNAB", [&]() -> nlohmann::json {
    Packet dados = Packet::Parse(dadosJson, 10);
    if (dados.RowCount() != 1) throw BadArgument("O registro da importação deve ter uma linha.");
    const std::string empresa = plat::Ajusta(dados.Str(0, "CDEMPRESA"), 2);
    RequireCompany(db_, operador_, empresa);
    const std::string operDados = plat::AllTrim(dados.Str(0, "CDOPERADOR"));
    if (!operDados.empty() && operDados != operador_)
      throw ServiceError("OPERADOR_DIF", "O operador da importação não é o operador conectado.");
    const std::string cdBanco = plat::Ajusta(dados.Str(0, "CDBANCO"), 3);
    const std::string arquivo = plat::Left(dados.Str(0, "DSARQCNABPAG"), 250);
    const std::string filialLanc = plat::AllTrim(dados.Str(0, "CDFILIAL"));
    const double dtLanc = dados.Num(0, "DTLANCAMENTO") > 0 ? dados.Num(0, "DTLANCAMENTO") : plat::Now();

    Packet retorno = CanonicalRetorno(retornoArg.Take(limits_.maxRowsIn));
    MsgTable msg = MsgTable::FromPacket(Packet::Parse(msgJson, 10000));
    const auto conflict = [&] { return ServiceError("ALT_BLOQ", msg.Msg("ALT_BLOQ")); };
    const FileIdentity file = FileIdentityOf(dados);
    const bool reimporta = plat::AllTrim(dados.Str(0, "IDREIMPORTA")) == "S";
    const std::string key = ImportKey(empresa, cdBanco, file.hash, retorno);
    // The answer to a request made before: its return, nothing new.
    const auto repeated = [&](const std::string& nr) {
      return plat::WrapOk({{"NRCNABPAG", nr}, {"baixados", 0}, {"vinculados", 0}, {"repetida", true}});
    };

    ImportInFlight inFlight(empresa + key);
    if (auto first = ImportByKey(db_, empresa, key)) return repeated(*first);

    db::WriteTransaction tx(db_);
    // Again under the write lock: on SQLite the first may have committed while this one waited.
    if (auto first = ImportByKey(db_, empresa, key)) return repeated(*first);
    if (!reimporta)
      if (auto earlier = FindEarlierImport(db_, empresa, cdBanco, file))
        throw ServiceError("ARQ_JA_IMP", msg.Msg("REIMP_NCONF", {EarlierImportText(msg, *earlier)}));
    ReturnContext ctx = LoadReturnContext(db_, empresa, cdBanco, retorno);
    RowChecker checker(empresa, ctx.cdBanco, ctx.params, ctx.payables, *ctx.book);
    std::vector<Accepted> accepted;
    for (std::size_t r = 0; r < retorno.RowCount(); ++r) {
      if (!IsPayableRow(retorno, r)) continue;
      RowVerdict v = checker.Check(retorno, r);
      if (retorno.Str(r, "SITUACAO") != "S") continue;
      if (!v.accepted()) throw Refusal(retorno.Str(r, "CDLINHA"), v, msg, conflict);
      accepted.push_back({r, std::move(v)});
    }
    if (accepted.empty()) return plat::WrapOk({{"NRCNABPAG", nullptr}, {"baixados", 0}, {"vinculados", 0}});

    // One order of locks for every import, so two of them never wait on each other.
    std::stable_sort(accepted.begin(), accepted.end(),
                     [](const Accepted& a, const Accepted& b) { return a.verdict.key < b.verdict.key; });

    long long settled = 0;
    std::string nrCnab;
    try {
      nrCnab = Number(NextNumbers(db_, "CNABPAG", empresa), 10);
      std::map<std::string, long long> nextBaixa;  // branch -> next settlement number
      {
        std::map<std::string, long long> perBranch;
        for (const auto& a : accepted)
          if (a.verdict.settles) ++perBranch[a.verdict.key.filial];
        for (const auto& [filial, n] : perBranch) nextBaixa[filial] = NextNumbers(db_, "BAIXAPAG", filial, n);
      }

      std::vector<ImportLine> lines;
      lines.reserve(accepted.size());
      for (auto& a : accepted) {
        std::string nrBaixa = a.verdict.settles ? Number(nextBaixa[a.verdict.key.filial]++, 10) : std::string();
        settled += a.verdict.settles ? 1 : 0;
        lines.push_back({a.row, std::move(a.verdict), std::move(nrBaixa)});
      }

      db::Exec(db_.session(),
               "INSERT INTO CNABPAG (CDEMPRESA, NRCNABPAG, IDTIPCNABPAG, DTCNABPAG, CDOPERADOR, DSARQCNABPAG,"
               " CDREDUCONT, CDBANCO, CDFILIAL, DTLANCAMENTO, DSHASHARQ, NRSEQARQ, DTARQUIVO, DSCHAVEIMP)"
               " VALUES (:e, :n, '1', :dt, :o, :a, :rc, :b, :f, :dl, :h, :sq, :da, :k)",
               {db::P("e", empresa), db::P("n", nrCnab), db::P("dt", dtLanc), db::P("o", operador_),
                db::PText("a", arquivo), db::PText("rc", lines.front().verdict.payable->reduCont),
                db::P("b", cdBanco), db::PText("f", filialLanc), db::P("dl", dtLanc), db::PText("h", file.hash),
                db::PText("sq", file.sequencia), db::P("da", file.dtArquivo), db::P("k", key)});
      const ImportBatch batch{empresa, nrCnab, cdBanco, operador_, dtLanc, ctx.params, *ctx.book, msg, retorno};
      if (!WriteImport(db_, batch, lines)) throw conflict();
    } catch (const soci::soci_error& e) {
      if (!IsConflict(e.what())) throw;
      spdlog::warn("ImportaCNAB: conflito com outra importação: {}", e.what());
      tx.Rollback();
      // The same request, committed meanwhile by another server.
      if (auto first = ImportByKey(db_, empresa, key)) return repeated(*first);
      throw conflict();
    }
    tx.Commit();
    if (accepted.size() >= kAnalyzeAfterRows)
      db::AnalyzeAfterBulk(db_, {"BAIXAPAG", "AJUSTEBOLPAG", "CNABBOLPAG", "ERRCNABBOLP"});
    return plat::WrapOk({{"NRCNABPAG", nrCnab}, {"baixados", settled}, {"vinculados", accepted.size()}});
  });
}

}  // namespace srv
