#include "cli/output.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/datetime.h"
#include "platform/json_writer.h"
#include "platform/recordset/columns.h"
#include "platform/text.h"

namespace cli {

Format ParseFormat(const std::string& name) {
  if (name == "json") return Format::Json;
  if (name == "table") return Format::Table;
  if (name == "csv") return Format::Csv;
  if (name == "xlsx") return Format::Xlsx;
  throw std::invalid_argument("formato desconhecido: " + name);
}

namespace {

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
  int n = set.RecordCount();
  for (int r = 0; r < n; ++r) fn(r);
  if (filtered) set.SetFiltered(true);
}

nlohmann::json CellJson(const plat::FieldDef& def, const plat::Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return nullptr;
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  double d = std::get<double>(v);
  if (def.kind == plat::FieldKind::DateTime) return plat::ToIsoDate(d);
  return d;
}

std::string CsvQuote(const std::string& s) {
  if (s.find_first_of(";\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

namespace {

// The dates of a return repeat (one payment date, a few due dates): each is formatted once.
const std::string& IsoDate(double d) {
  static thread_local std::unordered_map<double, std::string> cache;
  auto it = cache.find(d);
  if (it != cache.end()) return it->second;
  if (cache.size() > 4096) cache.clear();
  return cache.emplace(d, plat::JsonQuoted(plat::ToIsoDate(d))).first->second;
}

// One column of the rows written: the text before its value, and the last date it wrote,
// which the next row most often repeats.
struct JsonColumn {
  JsonColumn(const plat::rs::Column& c, std::string k, bool isDate) : cells(&c), key(std::move(k)), date(isDate) {}

  const plat::rs::Column* cells;
  std::string key;  // `"NAME":` after a comma but for the first column, behind the columns
                    // before it that hold only nulls
  bool date;
  double lastDate = std::nan("");
  std::string lastDateText;

  void Write(plat::JsonWriter& json, std::size_t row) {
    json.Raw(key);
    if (cells->IsNull(row)) {
      json.Null();
    } else if (cells->IsString()) {
      json.String(cells->Text(row));
    } else if (!date) {
      json.Number(cells->Number(row));
    } else {
      double d = cells->Number(row);
      if (d != lastDate) lastDate = d, lastDateText = IsoDate(d);
      json.Raw(lastDateText);
    }
  }
};

}  // namespace

void WriteRowsJson(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns) {
  auto idx = ColumnIndexes(set, columns);
  plat::JsonWriter json(out);
  json.Raw('[');
  bool first = true;
  std::vector<JsonColumn> cols;
  std::string constant;  // the columns of nulls since the last one with values, and "}"
  ForEveryRow(set, [&](int r) {
    if (first) {
      for (std::size_t k = 0; k < idx.size(); ++k) {
        const auto& def = set.Fields()[static_cast<std::size_t>(idx[k])];
        const plat::rs::Column& cells = set.StoredColumn(idx[k]);
        std::string key = k ? "," : "";
        key += plat::JsonQuoted(def.name);
        key += ':';
        if (cells.AllNull()) {
          constant += key + "null";
        } else {
          cols.emplace_back(cells, constant + key, def.kind == plat::FieldKind::DateTime);
          constant.clear();
        }
      }
      constant += '}';
    }
    // Unfiltered, the visible rows are the stored ones in their order.
    json.Raw(first ? std::string_view("\n{") : std::string_view(",\n{"));
    for (auto& c : cols) c.Write(json, static_cast<std::size_t>(r));
    json.Raw(constant);
    first = false;
  });
  json.Raw(first ? std::string_view("]") : std::string_view("\n]"));
  json.Flush();
}

void PrintCsv(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns) {
  auto idx = ColumnIndexes(set, columns);
  for (std::size_t k = 0; k < idx.size(); ++k) out << (k ? ";" : "") << set.Fields()[static_cast<std::size_t>(idx[k])].name;
  out << "\n";
  ForEveryRow(set, [&](int r) {
    for (std::size_t k = 0; k < idx.size(); ++k) {
      nlohmann::json v = CellJson(set.Fields()[static_cast<std::size_t>(idx[k])], set.CellValue(r, idx[k]));
      std::string text = v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
      out << (k ? ";" : "") << CsvQuote(text);
    }
    out << "\n";
  });
}

void PrintTable(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns,
                const std::vector<std::string>& amounts) {
  auto idx = ColumnIndexes(set, columns);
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
      std::string pad(width[k] - plat::CharCount(cells[r][k]), ' ');
      bool right = def.kind == plat::FieldKind::Float && r > 0;
      out << (k ? "  " : "") << (right ? pad + cells[r][k] : cells[r][k] + (k + 1 < cells[r].size() ? pad : ""));
    }
    out << "\n";
  }
}

}  // namespace cli
