/*
 * Reads a file's identity from the first row of a packet and searches CNABPAG for an earlier
 * import of it under the same company and bank. ImportaCNAB stores the identity with each new
 * return, which is what later searches compare against. It searches inside its write transaction,
 * unless IDREIMPORTA is "S", and puts the text built here into its refusal.
 */
#include "server/service/file_identity.h"

#include "platform/datetime.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/service/errors.h"

namespace srv {

namespace {
bool IsHexDigest(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A sequence number of zeros is a bank that does not number its files.
bool Numbered(const std::string& s) { return s.find_first_not_of("0 ") != std::string::npos; }
}  // namespace

FileIdentity FileIdentityOf(const Packet& p) {
  FileIdentity f;
  if (p.RowCount() == 0) return f;
  f.hash = plat::AllTrim(p.Str(0, "DSHASHARQ"));
  // Lower case comes before the check, which refuses A to F, and gives the search one spelling to
  // compare.
  for (auto& c : f.hash) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  if (!f.hash.empty() && !IsHexDigest(f.hash)) throw BadArgument("Identificação do arquivo (SHA-256) inválida.");
  f.sequencia = plat::Left(plat::AllTrim(p.Str(0, "NRSEQARQ")), 10);
  f.dtArquivo = plat::DateOnly(p.Num(0, "DTARQUIVO"));
  if (f.dtArquivo < 0) f.dtArquivo = 0;
  return f;
}

std::optional<EarlierImport> FindEarlierImport(db::Database& db, const std::string& empresa,
                                               const std::string& cdBanco, const FileIdentity& file) {
  if (!file.Known()) return std::nullopt;
  // Without this, unnumbered files of one date would all match each other: "000000" does not count
  // as a number, "000120" does.
  const bool bySequence = Numbered(file.sequencia) && file.dtArquivo > 0;
  // The oldest import comes first, so row 0 is the one reported. The LEFT JOIN keeps imports whose
  // operator has no row; the code then stands in for the name.
  auto rows = db::Select(db.session(),
                         "SELECT C.NRCNABPAG, C.DTCNABPAG, C.CDOPERADOR, O.NMOPERADOR FROM CNABPAG C"
                         " LEFT JOIN OPERADOR O ON O.CDOPERADOR = C.CDOPERADOR"
                         " WHERE C.CDEMPRESA = :e AND C.CDBANCO = :b AND (C.DSHASHARQ = :h"
                         " OR (:bs = 1 AND C.NRSEQARQ = :s AND C.DTARQUIVO = :d))"
                         " ORDER BY C.DTCNABPAG, C.NRCNABPAG",
                         {db::P("e", empresa), db::P("b", cdBanco), db::P("h", file.hash),
                          db::P("bs", bySequence ? 1 : 0), db::P("s", file.sequencia), db::P("d", file.dtArquivo)});
  if (rows.empty()) return std::nullopt;
  EarlierImport e;
  e.nrCnab = rows.Str(0, "NRCNABPAG");
  e.dtCnab = rows.Num(0, "DTCNABPAG");
  e.operador = plat::AllTrim(rows.Str(0, "NMOPERADOR"));
  if (e.operador.empty()) e.operador = plat::AllTrim(rows.Str(0, "CDOPERADOR"));
  return e;
}

std::string EarlierImportText(const MsgTable& msg, const EarlierImport& e) {
  // "0000000120" is shown as "120"; a number of zeros alone stays whole.
  auto nz = e.nrCnab.find_first_not_of('0');
  return msg.Msg("ARQ_JA_IMP", {plat::FormatDateTime("dd/mm/yyyy", e.dtCnab), e.operador,
                                   nz == std::string::npos ? e.nrCnab : e.nrCnab.substr(nz)});
}

}  // namespace srv
