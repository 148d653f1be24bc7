/*
 * Parses delimited text in one pass over its characters, gathering fields into records and noting
 * the line each record starts on. The first record then becomes the header and the others are
 * checked against its width, so a CsvError can point at the right line even after fields that span
 * several.
 */
#include "server/db/csv.h"

#include <fstream>
#include <sstream>

namespace srv::db {

int CsvTable::Col(std::string_view name) const {
  // Compares exactly, case included; of two equal headers the first wins.
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

CsvTable ParseCsv(std::string_view text, char separator) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::vector<std::string>> records;
  std::vector<int> lines;  // first line of each record
  std::vector<std::string> record;
  std::string field;
  // fieldStarted tells an empty quoted field from no field: a line holding just "" is a record
  // with one empty field, while an empty line is no record.
  bool quoted = false, fieldStarted = false, afterQuote = false;
  int line = 1, recordLine = 1;

  auto endField = [&] {
    record.push_back(std::move(field));
    field.clear();
    fieldStarted = afterQuote = false;
  };
  auto endRecord = [&] {
    bool blank = record.empty() && field.empty() && !fieldStarted;
    if (!blank) {
      endField();
      records.push_back(std::move(record));
      lines.push_back(recordLine);
    }
    record.clear();
    recordLine = line;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == separator) {
      endField();
      fieldStarted = true;  // a separator means another field follows, even an empty one
      continue;
    }
    // Comes before the afterQuote check, so a quoted field may end a CR LF line. A CR without LF
    // is kept as content.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      // Counted before endRecord, which takes the current line as the start of the next record.
      ++line;
      endRecord();
      continue;
    }
    if (afterQuote) throw CsvError("texto depois das aspas de fechamento", line);
    // A quote after other characters is plain content: ab"c stays as it is.
    if (c == '"' && field.empty()) {
      quoted = true;
      fieldStarted = true;
      continue;
    }
    field += c;
    fieldStarted = true;
  }
  if (quoted) throw CsvError("aspas não fechadas", recordLine);
  // Closes a last line that has no line end; after a final line end it finds a blank record and
  // adds nothing.
  endRecord();

  CsvTable out;
  if (records.empty()) return out;
  out.header = std::move(records.front());
  for (std::size_t r = 1; r < records.size(); ++r) {
    if (records[r].size() != out.header.size())
      throw CsvError("registro com " + std::to_string(records[r].size()) + " campos; o cabeçalho tem " +
                         std::to_string(out.header.size()),
                     lines[r]);
    out.rows.push_back(std::move(records[r]));
  }
  return out;
}

CsvTable ReadCsvFile(const std::string& path, char separator) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("não foi possível abrir " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseCsv(ss.str(), separator);
}

}  // namespace srv::db
