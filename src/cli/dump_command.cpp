/*
 * Loads a saved record set whole and only then prints it on standard output in the chosen format,
 * so an unusable path or a DatabaseError from the load ends in kFileUnusable with the reason on
 * stderr and no row printed.
 */
#include "cli/dump_command.h"

#include <iostream>

#include "cli/read_command.h"
#include "cli/user_errors.h"
#include "platform/recordset/recordset.h"

namespace cli {

int RunDump(const std::string& path, Format format) {
  if (const std::string problem = FileProblem(path); !problem.empty()) {
    std::cerr << problem << "\n";
    return kFileUnusable;
  }
  plat::RecordSet set("log");
  try {
    set.LoadFromFile(path);
  } catch (const plat::DatabaseError& e) {
    std::cerr << e.what() << "\n";
    return kFileUnusable;
  }
  switch (format) {
    case Format::Json: WriteRowsJson(std::cout, set); std::cout << "\n"; break;
    case Format::Csv: PrintCsv(std::cout, set); break;
    case Format::Table: PrintTable(std::cout, set); break;
    case Format::Xlsx: return kUsage;  // not offered for a log
  }
  return kOk;
}

}  // namespace cli
