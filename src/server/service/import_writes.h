#pragma once
// What ImportaCNAB writes for its accepted rows, each table in set-based statements.
#include <string>
#include <vector>

#include "server/db/database.h"
#include "server/service/msg_table.h"
#include "server/service/occurrences.h"
#include "server/service/packet.h"
#include "server/service/payables.h"
#include "server/service/row_check.h"

namespace srv {

struct ImportLine {
  std::size_t row;  // in the working set
  RowVerdict verdict;
  std::string nrBaixa;  // the settlement it makes, if any
};

struct ImportBatch {
  std::string empresa, nrCnab, cdBanco, operador;
  double dtLanc = 0;
  const ParamPag& params;
  const OccurrenceBook& book;
  const MsgTable& msg;
  const Packet& retorno;
};

// Lines in key order, rows of one payable in file order. False when a payable is no longer
// as the checks saw it (another import got there first); the caller rolls back.
bool WriteImport(db::Database& db, const ImportBatch& batch, const std::vector<ImportLine>& lines);

}  // namespace srv
