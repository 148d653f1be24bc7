#pragma once
// Delimited text as the reference data is kept: one header line, a separator, fields in
// double quotes when they hold the separator, a quote ("" inside quotes) or a line end.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace srv::db {

class CsvError : public std::runtime_error {
 public:
  CsvError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  int Col(std::string_view name) const;  // -1 when absent
};

// Lines end at LF or CR LF; blank lines are skipped; a UTF-8 byte order mark is dropped.
// Every row must have as many fields as the header.
CsvTable ParseCsv(std::string_view text, char separator = ';');
CsvTable ReadCsvFile(const std::string& path, char separator = ';');

}  // namespace srv::db
