#pragma once
// What makes an import request the same as an earlier one: a client that gave up waiting
// and sends the same working set again gets the first import's answer, nothing new.
#include <optional>
#include <string>

#include "server/db/database.h"
#include "server/service/packet.h"

namespace srv {

// SHA-256 (hex) of the company, the bank, the file's hash (empty when none came) and every
// cell of the rows sent as accepted (SITUACAO "S"), in order.
std::string ImportKey(const std::string& empresa, const std::string& cdBanco, const std::string& fileHash,
                      const Packet& retorno);

// The return an import with this key recorded.
std::optional<std::string> ImportByKey(db::Database& db, const std::string& empresa, const std::string& key);

// Held while an import with the key runs in this server: a second request with the same key
// waits for the first to end, then finds its return.
class ImportInFlight {
 public:
  explicit ImportInFlight(std::string key);
  ~ImportInFlight();
  ImportInFlight(const ImportInFlight&) = delete;
  ImportInFlight& operator=(const ImportInFlight&) = delete;

 private:
  std::string key_;
};

}  // namespace srv
