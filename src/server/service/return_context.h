#pragma once
// What validating or importing one return needs besides its rows.
#include <memory>
#include <string>

#include "server/db/database.h"
#include "server/service/occurrences.h"
#include "server/service/packet.h"
#include "server/service/payables.h"

namespace srv {

struct ReturnContext {
  std::string empresa, cdBanco, cdBancCnab;
  std::unique_ptr<OccurrenceBook> book;
  ParamPag params;
  PayableMap payables;
};

// Throws ServiceError("BANCO_INV") for a bank not registered.
ReturnContext LoadReturnContext(db::Database& db, const std::string& empresa, const std::string& cdBanco,
                                const Packet& retorno);
// The working set in our 27 columns, whatever order or extra columns the client sent.
Packet CanonicalRetorno(Packet&& in);

}  // namespace srv
