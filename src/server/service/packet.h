#pragma once
// Data packets of the record set in JSON:
//   {"format":"cnab-recordset","version":1,"fields":[{"name","kind","size",...}],"rows":[[...]]}
// kinds "string" | "float" | "datetime" (a day number). Rows are arrays in field order.
//
// Cells are held by column, not as JSON values: a packet of a few hundred thousand rows is
// then a few bytes a number and a short string each, not a tree node and a heap string.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace srv {

class StreamedRows;

class PacketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PacketField {
  std::string name;
  std::string kind = "string";
  int size = 0;
  std::string label;  // empty: none sent
  bool visible = true;
  bool fixed = false;
  std::string displayFormat;
  std::string editMask;
};

// A field named with its kind and size, the rest left as sent by default.
inline PacketField FieldOf(std::string name, std::string kind, int size = 0) {
  PacketField f;
  f.name = std::move(name);
  f.kind = std::move(kind);
  f.size = size;
  return f;
}

class Packet {
 public:
  Packet() = default;
  explicit Packet(std::vector<PacketField> fields);

  // Checks the shape and every cell's type; throws PacketError naming the problem.
  static Packet Parse(const nlohmann::json& j, std::size_t maxRows);
  // The same, freeing j's rows as they are read: a large packet is not held twice.
  static Packet Parse(nlohmann::json&& j, std::size_t maxRows);
  nlohmann::json ToJson() const;
  // The same, freeing the cells as they go into the tree: the packet is empty afterwards.
  nlohmann::json TakeJson();
  nlohmann::json FieldsJson() const;

  const std::vector<PacketField>& fields() const { return fields_; }
  std::size_t RowCount() const { return rows_; }
  int Col(std::string_view name) const;  // -1 when absent

  // Cell readers by column name: a missing column reads as null.
  bool IsNull(std::size_t row, std::string_view col) const;
  std::string Str(std::size_t row, std::string_view col) const;  // "" for null
  double Num(std::size_t row, std::string_view col) const;       // 0 for null

  // Cell readers by field index.
  bool IsNullAt(std::size_t row, std::size_t col) const { return Tag(row, col) == CellTag::Null; }
  bool IsTextAt(std::size_t row, std::size_t col) const { return Tag(row, col) == CellTag::Text; }
  bool IsNumberAt(std::size_t row, std::size_t col) const { return Tag(row, col) >= CellTag::Float; }
  const std::string& TextAt(std::size_t row, std::size_t col) const;  // "" unless a text
  double NumAt(std::size_t row, std::size_t col) const;               // 0 unless a number
  std::string StrAt(std::size_t row, std::size_t col) const;          // a number as JSON writes it
  nlohmann::json CellJson(std::size_t row, std::size_t col) const;

  // Appends a row of nulls; returns its index.
  std::size_t AddRow();
  // Sets a cell by column name; strings are cut to the field's size (in characters). Only
  // null, texts and numbers are cells.
  void Set(std::size_t row, std::string_view col, const nlohmann::json& value);
  void SetStr(std::size_t row, std::string_view col, std::string_view value);  // "" stores null
  void SetAt(std::size_t row, std::size_t col, const nlohmann::json& value);   // by field index
  void SetTextAt(std::size_t row, std::size_t col, std::string value);        // cut as Set does
  void SetNumAt(std::size_t row, std::size_t col, double value);
  void SetNullAt(std::size_t row, std::size_t col);

  // Gives column `col` the cells of `from`'s column `fromCol` that are of this field's kind
  // (a text for "string", a number otherwise), cut as Set cuts; the others read as null.
  // Both packets must hold as many rows; `from`'s column is emptied.
  void MoveColumnFrom(std::size_t col, Packet& from, std::size_t fromCol);

 private:
  enum class CellTag : std::uint8_t { Null, Text, Float, Int, Uint };
  union Number {
    double f;
    std::int64_t i;
    std::uint64_t u;
  };
  // A column's texts and numbers are sized to the rows only once one of them is stored.
  struct Column {
    std::vector<CellTag> tag;
    std::vector<std::string> text;
    std::vector<Number> num;
    bool hasText = false, hasNum = false;
  };
  CellTag Tag(std::size_t row, std::size_t col) const { return columns_.at(col).tag.at(row); }
  std::string& TextSlot(std::size_t row, std::size_t col);
  Number& NumSlot(std::size_t row, std::size_t col);
  std::string Cut(std::size_t col, std::string value) const;
  friend struct PacketArg;
  // Parse of j, whose rows, when streamed is given, were taken out into it.
  static Packet ParseStreamed(nlohmann::json& j, StreamedRows& streamed, std::size_t maxRows);
  static Packet ParseFrom(nlohmann::json& j, std::size_t maxRows, bool freeRows, StreamedRows* streamed);

  std::vector<PacketField> fields_;
  std::vector<Column> columns_;
  std::size_t rows_ = 0;
};

}  // namespace srv
