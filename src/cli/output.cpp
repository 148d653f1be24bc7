#include "cli/output.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "platform/datetime.h"
#include "platform/json_writer.h"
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

// The dates of a return repeat (one payment date, a few due dates): each is formatted once.
const plat::json::Block& IsoDate(double d) {
  static thread_local std::unordered_map<double, plat::json::Block> cache;
  auto it = cache.find(d);
  if (it != cache.end()) return it->second;
  if (cache.size() > 4096) cache.clear();
  return cache.emplace(d, plat::json::Block(plat::JsonQuoted(plat::ToIsoDate(d)))).first->second;
}

// The longest text a row's room is counted for: longer ones are rare.
constexpr std::size_t kShortText = 32;

// One column of the rows written: the text before its value, the same with a null after
// it, and the cell it wrote last.
struct JsonColumn {
  enum class Kind { Text, Number, Date };

  JsonColumn(const plat::rs::Column& c, const std::string& k, Kind kd)
      : cells(&c), kind(kd), key(k), keyAndNull(k + "null") {}

  const plat::rs::Column* cells;
  Kind kind;
  // What the last cell written was: for a text, the place the set keeps it in (the rows
  // that share a text share its place, so the same place is the same text); for a number,
  // its bits. Nothing kept: a place no text has (not even a null one), and the null's bits.
  static constexpr char kNoPlace = 0;
  const char* lastPlace = &kNoPlace;
  std::uint64_t lastBits = plat::rs::detail::kNullBits;
  plat::json::Block last;  // the last cell written, with its key: most columns of a return
                           // repeat their value from row to row (a date, a status, an
                           // account), and then the cell is one copy
  plat::json::Block key;   // `"NAME":` after a comma but for the first column, behind the
                           // columns before it that hold only nulls
  plat::json::Block keyAndNull;

  // Texts up to kShortText bytes fit the row's room; a longer one asks for more.
  template <class MoreRoom>
  char* Put(char* p, std::size_t row, MoreRoom&& moreRoom) {
    if (kind == Kind::Text) {
      const std::string_view text = cells->Text(row);
      if (text.data() == lastPlace) return last.Put(p);
      if (text.empty() && cells->IsNull(row)) return keyAndNull.Put(p);
      if (text.size() > kShortText) p = moreRoom(p, text.size());
      char* end = plat::json::PutString(key.Put(p), text);
      lastPlace = last.KeepFromRoom(p, end) ? text.data() : &kNoPlace;
      return end;
    }
    if (cells->IsNull(row)) return keyAndNull.Put(p);
    const double d = cells->Number(row);
    const auto bits = std::bit_cast<std::uint64_t>(d);
    if (bits == lastBits) return last.Put(p);
    char* end = kind == Kind::Number ? plat::json::PutNumber(key.Put(p), d) : IsoDate(d).Put(key.Put(p));
    lastBits = last.KeepFromRoom(p, end) ? bits : plat::rs::detail::kNullBits;
    return end;
  }
};

// Writes the rows of a set: each row in one room, the most it can take when its texts are
// short.
class JsonRows {
 public:
  JsonRows(plat::RecordSet& set, const std::vector<int>& idx) {
    std::string constant;  // the columns of nulls since the last one with values
    for (std::size_t k = 0; k < idx.size(); ++k) {
      const auto& def = set.Fields()[static_cast<std::size_t>(idx[k])];
      const plat::rs::Column& cells = set.StoredColumn(idx[k]);
      std::string key = k ? "," : "";
      key += plat::JsonQuoted(def.name);
      key += ':';
      if (cells.AllNull()) {
        constant += key + "null";
        continue;
      }
      const auto kind = cells.IsString()                        ? JsonColumn::Kind::Text
                        : def.kind == plat::FieldKind::DateTime ? JsonColumn::Kind::Date
                                                                : JsonColumn::Kind::Number;
      cols_.emplace_back(cells, constant + key, kind);
      fixedMost_ += cols_.back().keyAndNull.size() + std::max(plat::json::kNumberMax, plat::json::QuotedMax(kShortText));
      constant.clear();
    }
    end_ = plat::json::Block(constant + "}");
    fixedMost_ += end_.size() + 3;  // ",\n{"
  }

  void Write(plat::JsonWriter& json, std::size_t row, bool first) {
    char* p = json.Reserve(fixedMost_);
    const std::string_view open = first ? std::string_view("\n{") : std::string_view(",\n{");
    std::memcpy(p, open.data(), 3);
    p += open.size();
    const auto moreRoom = [&](char* at, std::size_t textSize) {
      json.Commit(at);
      return json.Reserve(fixedMost_ + plat::json::QuotedMax(textSize));
    };
    for (auto& c : cols_) p = c.Put(p, row, moreRoom);
    json.Commit(end_.Put(p));
  }

 private:
  std::vector<JsonColumn> cols_;
  plat::json::Block end_;  // the columns of nulls after the last with values, and "}"
  std::size_t fixedMost_ = 0;
};

}  // namespace

void WriteRowsJson(std::ostream& out, plat::RecordSet& set, const std::vector<std::string>& columns) {
  auto idx = ColumnIndexes(set, columns);
  plat::JsonWriter json(out);
  json.Raw('[');
  bool first = true;
  std::optional<JsonRows> rows;
  ForEveryRow(set, [&](int r) {
    // The columns are looked at once the rows are there: a column of nulls is written whole.
    if (first) rows.emplace(set, idx);
    // Unfiltered, the visible rows are the stored ones in their order.
    rows->Write(json, static_cast<std::size_t>(r), first);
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
