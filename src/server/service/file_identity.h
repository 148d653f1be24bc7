#pragma once
// The identity of a return file as the client read it (its SHA-256, the bank's sequence
// number and date of it) and the earlier import of the same file, if any.
#include <optional>
#include <string>

#include "server/db/database.h"
#include "server/service/msg_table.h"
#include "server/service/packet.h"

namespace srv {

struct FileIdentity {
  std::string hash;       // 64 lower-case hex digits; empty: the client sent none
  std::string sequencia;  // the bank's number of the file; empty: unknown
  double dtArquivo = 0;   // the file's date; 0: unknown
  bool Known() const { return !hash.empty(); }
};

// From the columns DSHASHARQ, NRSEQARQ, DTARQUIVO of row 0, all optional. A hash that is
// not 64 hex digits is refused (BadArgument).
FileIdentity FileIdentityOf(const Packet& p);

struct EarlierImport {
  std::string nrCnab, operador;
  double dtCnab = 0;
};

// The first import of the same file for the company and bank: the same bytes, or the same
// sequence number and date from the bank.
std::optional<EarlierImport> FindEarlierImport(db::Database& db, const std::string& empresa,
                                               const std::string& cdBanco, const FileIdentity& file);

// "Arquivo já importado em dd/mm/aaaa por X, retorno nº N".
std::string EarlierImportText(const MsgTable& msg, const EarlierImport& e);

}  // namespace srv
