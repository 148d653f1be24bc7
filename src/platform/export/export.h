#pragma once
// Any record set to a spreadsheet, as an operator files it: CSV the way a Brazilian
// spreadsheet opens it (";" between cells, 1234,56, dd/mm/aaaa, UTF-8 with BOM) or XLSX
// (numbers and dates as such, one sheet a set). Every row whatever the filter, in set order.
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/recordset/recordset.h"

namespace plat {

enum class ExportFormat { Csv, Xlsx };

// ".csv" or ".xlsx" (any case); none for another name.
std::optional<ExportFormat> ExportFormatOf(const std::string& path);

// A set and the fields to write, in order; none given: its visible fields. Titles are the
// fields' labels (their names when they have none); text cells are the display texts.
struct ExportSheet {
  std::string name;
  RecordSet* set = nullptr;
  std::vector<std::string> columns;
  bool everyRow = false;  // also the rows the set's filter hides
};

// A file that could not be written, or a column the set has not; the message names it.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void WriteCsv(std::ostream& out, const ExportSheet& sheet, bool withBom = true);
// CSV: the first sheet into `path`, each further one beside it as "<stem>-<name>.csv".
// XLSX: one workbook, a worksheet each. An existing file is replaced.
void ExportSheets(const std::string& path, ExportFormat format, const std::vector<ExportSheet>& sheets);

// How the exporter writes a number and a date in CSV ("1234,56", "31/12/2026 08:05").
std::string CsvNumber(double v, int decimals);
std::string CsvDate(double day);

}  // namespace plat
