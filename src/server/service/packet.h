#pragma once
// Data packets of the record set in JSON:
//   {"format":"cnab-recordset","version":1,"fields":[{"name","kind","size",...}],"rows":[[...]]}
// kinds "string" | "float" | "datetime" (a day number). Rows are arrays in field order.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace srv {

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

class Packet {
 public:
  Packet() = default;
  explicit Packet(std::vector<PacketField> fields) : fields_(std::move(fields)) {}

  // Checks the shape and every cell's type; throws PacketError naming the problem.
  static Packet Parse(const nlohmann::json& j, std::size_t maxRows);
  // The same, moving the rows out of j instead of copying them: a large packet is then held
  // once, not twice.
  static Packet Parse(nlohmann::json&& j, std::size_t maxRows);
  nlohmann::json ToJson() const;
  // The same, moving the rows out: the packet is empty afterwards.
  nlohmann::json TakeJson();

  const std::vector<PacketField>& fields() const { return fields_; }
  std::size_t RowCount() const { return rows_.size(); }
  int Col(std::string_view name) const;  // -1 when absent

  // Cell readers by column name: a missing column reads as null.
  bool IsNull(std::size_t row, std::string_view col) const;
  std::string Str(std::size_t row, std::string_view col) const;  // "" for null
  double Num(std::size_t row, std::string_view col) const;       // 0 for null
  const nlohmann::json& Cell(std::size_t row, std::string_view col) const;
  const nlohmann::json& At(std::size_t row, std::size_t col) const { return rows_.at(row).at(col); }

  // Moves a row's cells out, leaving the row empty and its memory freed.
  std::vector<nlohmann::json> TakeRow(std::size_t row) { return std::exchange(rows_.at(row), {}); }

  // Appends a row of nulls; returns its index.
  std::size_t AddRow();
  // Sets a cell by column name; strings are cut to the field's size (in characters).
  void Set(std::size_t row, std::string_view col, const nlohmann::json& value);
  void SetStr(std::size_t row, std::string_view col, std::string_view value);  // "" stores null
  void SetAt(std::size_t row, std::size_t col, nlohmann::json value);  // by field index

 private:
  std::vector<PacketField> fields_;
  std::vector<std::vector<nlohmann::json>> rows_;
};

}  // namespace srv
