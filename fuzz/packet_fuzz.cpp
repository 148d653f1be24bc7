// Loading a log file or a server packet must never crash, whatever the bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/recordset/recordset.h"

// Feeds the same bytes to a RecordSet in two ways. They are loaded as a file and packed again,
// and, if they parse as JSON, loaded as a packet, filtered and counted. DatabaseError is the
// accepted refusal in both; another exception counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/cnab_packet_fuzz_" + std::to_string(::getpid()) + ".cds";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  plat::RecordSet set("fuzz");
  try {
    set.LoadFromFile(path);
    set.ToPacket();
  } catch (const plat::DatabaseError&) {
  }
  auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!json.is_discarded()) {
    plat::RecordSet fromJson("fuzzjson");
    try {
      fromJson.LoadPacket(json);
      fromJson.SetFilter("NOT BOLETO IS NULL");
      fromJson.SetFiltered(true);
      fromJson.RecordCount();
    } catch (const plat::DatabaseError&) {
    }
  }
  return 0;
}
