#pragma once
// Banks and the banks' occurrence codes, loaded from the CSV files of the data folder.
#include <string>

#include "server/db/database.h"

namespace srv::db {

struct ReferenceCounts {
  int banks = 0;
  int occurrences = 0;
};

// Adds the banks that are missing (a bank edited locally keeps its row) and brings every
// occurrence description up to date; one transaction. Throws on a missing or bad file.
ReferenceCounts LoadReferenceData(Database& db, const std::string& dataDir);

}  // namespace srv::db
