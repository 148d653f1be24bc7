#pragma once
// Rendering record sets for the terminal and for other programs.
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/recordset/recordset.h"

namespace cli {

enum class Format { Json, Table, Csv, Xlsx };
Format ParseFormat(const std::string& name);

// Every row whatever the filter, in set order: an object per row with all columns; dates
// as "YYYY-MM-DD" (the zero date is "1899-12-30"), floats as numbers, null where null.
// Written as it goes: a million rows never sit in memory as one document.
void WriteRowsJson(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns = {});

// Columns as the screens show them (labels, display texts) for a person to read; the
// amount columns as money ("1.234,56") where their field has no format of its own.
void PrintTable(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns = {},
                const std::vector<std::string>& amounts = {});
void PrintCsv(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns = {});

}  // namespace cli
