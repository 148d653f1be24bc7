#pragma once
// Versioned schema: one ordered list of steps for both database kinds. A step may carry a
// statement for one kind only (the functions that the look-up query texts need).
#include "server/db/database.h"

namespace srv::db {

// Current schema version this build knows.
int LatestSchemaVersion();
// Version stored in the database; 0 for a new one.
int SchemaVersion(Database& db);
// Brings the schema to the latest version; safe when several servers start at once.
void Migrate(Database& db);

}  // namespace srv::db
