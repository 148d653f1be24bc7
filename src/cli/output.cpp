/*
 * Turns record sets into text for a terminal or another program: a JSON array, semicolon-separated
 * lines or a padded table. The requested columns are first resolved to field indexes, and an
 * unknown name throws before the writer outputs anything. The JSON and CSV writers lift the set's
 * filter while they walk it and then restore it, so they cover hidden rows too, while the table
 * keeps to the rows the filter shows. JSON cells are appended to one reused line buffer; CSV cells
 * pass through CellJson and CsvQuote.
 */
#include "cli/output.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "platform/datetime.h"
#include "platform/recordset/columns.h"
#include "platform/text.h"

namespace cli {

// The match is exact: "JSON" or an empty name throws std::invalid_argument just as an unknown word
// does.
Format ParseFormat(const std::string& name) {
  if (name == "json") return Format::Json;
  if (name == "table") return Format::Table;
  if (name == "csv") return Format::Csv;
  if (name == "xlsx") return Format::Xlsx;
  throw std::invalid_argument("formato desconhecido: " + name);
}

namespace {

// An empty list stands for every field in set order. Otherwise the indexes follow the request, so
// {"B","A"} over fields A, B gives {1, 0}, and a column named twice comes out twice.
std::vector<int> ColumnIndexes(const plat::RecordSet& set, const std::vector<std::string>& columns) {
  std::vector<int> out;
  if (columns.empty()) {
    for (int i = 0; i < set.FieldCount(); ++i) out.push_back(i);
    return out;
  }
  for (const auto& c : columns) {
    int i = set.FindFieldIndex(c);
    if (i < 0) throw std::invalid_argument("coluna desconhecida: " + c);
    out.push_back(i);
  }
  return out;
}

// Runs fn(visibleRow) over every row whatever the filter, and puts the filter back.
template <class Fn>
void ForEveryRow(plat::RecordSet& set, Fn fn) {
  bool filtered = set.Filtered();
  if (filtered) set.SetFiltered(false);
  // Counted only after the filter is lifted; before that it would be the number of visible rows
  // and the walk would stop short. The count is then fixed, so fn must not add or remove rows.
  int n = set.RecordCount();
  for (int r = 0; r < n; ++r) fn(r);
  if (filtered) set.SetFiltered(true);
}

// Null and text are ruled out first, so what remains is read as a double; std::get would throw on
// any other alternative. A DateTime field holds such a double too, and only its kind sets it apart
// from a number.
nlohmann::json CellJson(const plat::FieldDef& def, const plat::Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return nullptr;
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  double d = std::get<double>(v);
  if (def.kind == plat::FieldKind::DateTime) return plat::ToIsoDate(d);
  return d;
}

std::string CsvQuote(const std::string& s) {
  // Text without a separator, quote or line break goes out bare. Otherwise it is wrapped and its
  // quotes doubled: 5" x becomes "5"" x".
  if (s.find_first_of(";\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

namespace {

// JSON text of a string: quotes, backslashes and control bytes escaped; the bytes are UTF-8.
void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  std::size_t plain = 0;  // start of the run of bytes that need no escape
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Compared as unsigned: where char is signed, a UTF-8 byte above 0x7F would be negative, fall
    // below 0x20 and be escaped as a control byte.
    auto c = static_cast<unsigned char>(s[i]);
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    // Copies the pending run without the byte to escape. For ab"c the run ab is copied at i = 2,
    // then \" is added, and the append after the loop brings the c.
    out.append(s.data() + plain, i - plain);
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    }
  }
  out.append(s.data() + plain, s.size() - plain);
  out += '"';
}

// Shortest text that reads back as the same double; always with a point, as JSON readers
// expect of a float column.
void AppendJsonNumber(std::string& out, double d) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  // to_chars writes no terminator, so the length comes from res.ptr. The shortest form of a double
  // takes at most 24 characters, so 32 are enough.
  std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
  out += t;
  // 12 becomes 12.0, while 0.5 and 1e+20 stay as they are; the second test leaves the words inf
  // and nan without a suffix.
  if (t.find_first_of(".eE") == std::string_view::npos && t.find_first_of("ni") == std::string_view::npos) out += ".0";
}

// The dates of a return repeat (one payment date, a few due dates): each is formatted once.
const std::string& IsoDate(double d) {
  // One cache per thread, so no lock is needed. The returned reference must be used before the
  // next call on that thread, which may clear the map.
  static thread_local std::unordered_map<double, std::string> cache;
  auto it = cache.find(d);
  if (it != cache.end()) return it->second;
  if (cache.size() > 4096) cache.clear();
  return cache.emplace(d, plat::ToIsoDate(d)).first->second;
}

// Decides as CellJson does, but writes straight into the buffer without building a JSON value per
// cell. The field kind is looked at only after null and text, so text in a DateTime field is
// written as it stands.
void AppendCell(std::string& out, const plat::FieldDef& def, const plat::RecordSet::ValueView& v) {
  if (std::holds_alternative<std::monostate>(v)) out += "null";
  else if (const auto* str = std::get_if<std::string_view>(&v)) AppendJsonString(out, *str);
  else if (def.kind == plat::FieldKind::DateTime) AppendJsonString(out, IsoDate(std::get<double>(v)));
  else AppendJsonNumber(out, std::get<double>(v));
}

}  // namespace

void WriteRowsJson(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns) {
  auto idx = ColumnIndexes(set, columns);
  std::vector<std::string> keys;
  // Each key is escaped once, with its colon, and reused for every row; keys[k] belongs to idx[k].
  for (int i : idx) {
    std::string k;
    AppendJsonString(k, set.Fields()[static_cast<std::size_t>(i)].name);
    keys.push_back(k + ":");
  }
  out << "[";
  bool first = true;
  std::string line;
  ForEveryRow(set, [&](int r) {
    // The separator leads each row, so no comma is left after the last one.
    line.assign(first ? "\n{" : ",\n{");
    for (std::size_t k = 0; k < idx.size(); ++k) {
      if (k) line += ',';
      line += keys[k];
      AppendCell(line, set.Fields()[static_cast<std::size_t>(idx[k])], set.CellView(r, idx[k]));
    }
    line += '}';
    out << line;
    first = false;
  });
  // With no rows first is still true and the result is "[]". No newline follows, so a caller can
  // go on with its own JSON.
  out << (first ? "]" : "\n]");
}

void PrintCsv(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns) {
  auto idx = ColumnIndexes(set, columns);
  for (std::size_t k = 0; k < idx.size(); ++k) out << (k ? ";" : "") << set.Fields()[static_cast<std::size_t>(idx[k])].name;
  out << "\n";
  ForEveryRow(set, [&](int r) {
    for (std::size_t k = 0; k < idx.size(); ++k) {
      nlohmann::json v = CellJson(set.Fields()[static_cast<std::size_t>(idx[k])], set.CellValue(r, idx[k]));
      // Text is taken with get because dump would add JSON quotes. Null becomes an empty cell, the
      // same as empty text, and a number keeps JSON's decimal point.
      std::string text = v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
      out << (k ? ";" : "") << CsvQuote(text);
    }
    out << "\n";
  });
}

void PrintTable(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns,
                const std::vector<std::string>& amounts) {
  auto idx = ColumnIndexes(set, columns);
  // Money format needs all three: a Float field, no display format of its own, and its name among
  // the amounts.
  const auto asMoney = [&](int i) {
    const auto& def = set.Fields()[static_cast<std::size_t>(i)];
    return def.kind == plat::FieldKind::Float && def.displayFormat.empty() &&
           std::find(amounts.begin(), amounts.end(), def.name) != amounts.end();
  };
  const auto text = [&](int r, int i) {
    if (!asMoney(i)) return set.CellDisplayText(r, i);
    const plat::Value v = set.CellValue(r, i);
    return std::holds_alternative<double>(v) ? plat::rs::FormatFloatPattern("#,##0.00", std::get<double>(v)) : std::string();
  };
  int rows = set.RecordCount();
  // Entry 0 is the header, so record r sits at r + 1. All texts are built first because the widths
  // depend on every row.
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows) + 1);
  for (int i : idx) {
    const auto& def = set.Fields()[static_cast<std::size_t>(i)];
    cells[0].push_back(def.label.empty() ? def.name : def.label);
  }
  for (int r = 0; r < rows; ++r)
    for (int i : idx) cells[static_cast<std::size_t>(r) + 1].push_back(text(r, i));
  std::vector<std::size_t> width(idx.size(), 0);
  for (const auto& line : cells)
    for (std::size_t k = 0; k < line.size(); ++k) width[k] = std::max(width[k], plat::CharCount(line[k]));
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t k = 0; k < cells[r].size(); ++k) {
      const auto& def = set.Fields()[static_cast<std::size_t>(idx[k])];
      // Uses the same CharCount as the widths; width[k] is the maximum of those counts, so this
      // unsigned subtraction cannot wrap.
      std::string pad(width[k] - plat::CharCount(cells[r][k]), ' ');
      // Float cells align right but their header stays left. A left-aligned cell in the last
      // column gets no padding, so it adds no trailing spaces.
      bool right = def.kind == plat::FieldKind::Float && r > 0;
      out << (k ? "  " : "") << (right ? pad + cells[r][k] : cells[r][k] + (k + 1 < cells[r].size() ? pad : ""));
    }
    out << "\n";
  }
}

}  // namespace cli
