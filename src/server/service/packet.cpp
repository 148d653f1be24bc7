/*
 * Holds a record set as field descriptions plus rows of JSON cells, and converts it from and to
 * its JSON form. Parse checks everything on the way in, so later readers can rely on each row
 * having one cell per field, of the field's kind or null. Cells are reached by name through Col;
 * the readers forgive a missing column, while the setters throw. Large packets can be moved in
 * with Parse and out with TakeJson instead of being copied.
 */
#include "server/service/packet.h"

#include "platform/text.h"
#include "server/service/limits.h"

namespace srv {

namespace {
// Cell returns a reference, so the null for a missing column must outlive the call.
const nlohmann::json kNull;

bool KnownKind(const std::string& k) { return k == "string" || k == "float" || k == "datetime"; }
}  // namespace

// Copies the document and hands the copy to the moving overload, so the caller's stays untouched.
Packet Packet::Parse(const nlohmann::json& j, std::size_t maxRows) { return Parse(nlohmann::json(j), maxRows); }

// Works in three stages: the outer shape and row count, then the fields, then the rows, which are
// checked against those fields. Rows are moved out one by one as they pass, so if a later row
// throws, j has already lost the earlier ones.
Packet Packet::Parse(nlohmann::json&& j, std::size_t maxRows) {
  if (!j.is_object()) throw PacketError("pacote de dados inválido: não é um objeto");
  if (j.value("format", std::string()) != "cnab-recordset") throw PacketError("pacote de dados inválido: formato");
  auto fit = j.find("fields");
  auto rit = j.find("rows");
  if (fit == j.end() || !fit->is_array()) throw PacketError("pacote de dados inválido: campos");
  if (rit == j.end() || !rit->is_array()) throw PacketError("pacote de dados inválido: registros");
  if (rit->size() > maxRows) throw PacketError(TooManyRowsIn(rit->size(), maxRows));

  Packet p;
  for (const auto& f : *fit) {
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string())
      throw PacketError("pacote de dados inválido: campo sem nome");
    PacketField pf;
    pf.name = f["name"].get<std::string>();
    pf.kind = f.value("kind", std::string("string"));
    if (!KnownKind(pf.kind)) throw PacketError("pacote de dados inválido: tipo do campo " + pf.name);
    if (f.contains("size") && f["size"].is_number_integer()) pf.size = f["size"].get<int>();
    // Col returns the first match, so a second field of the same name could never be reached by
    // name.
    if (p.Col(pf.name) >= 0) throw PacketError("pacote de dados inválido: campo repetido " + pf.name);
    p.fields_.push_back(std::move(pf));
  }
  p.rows_.reserve(rit->size());
  for (auto& r : *rit) {
    if (!r.is_array() || r.size() != p.fields_.size())
      throw PacketError("pacote de dados inválido: registro fora do formato");
    for (std::size_t i = 0; i < r.size(); ++i) {
      const auto& c = r[i];
      // Null is accepted for each kind; otherwise "string" needs a JSON string, and "float" and
      // "datetime" need a number.
      bool ok = c.is_null() || (p.fields_[i].kind == "string" ? c.is_string() : c.is_number());
      if (!ok) throw PacketError("pacote de dados inválido: valor do campo " + p.fields_[i].name);
    }
    p.rows_.push_back(std::move(r.get_ref<nlohmann::json::array_t&>()));
    r = nullptr;
  }
  *rit = nlohmann::json::array();
  return p;
}

namespace {
// Display attributes are written only where they differ from the defaults in PacketField. Parse
// reads back just name, kind and size, so the others don't survive a round trip.
nlohmann::json FieldsJson(const std::vector<PacketField>& fields_) {
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& f : fields_) {
    nlohmann::json o{{"name", f.name}, {"kind", f.kind}, {"size", f.size}};
    if (!f.label.empty()) o["label"] = f.label;
    if (!f.visible) o["visible"] = false;
    if (f.fixed) o["fixed"] = true;
    if (!f.displayFormat.empty()) o["displayFormat"] = f.displayFormat;
    if (!f.editMask.empty()) o["editMask"] = f.editMask;
    fields.push_back(std::move(o));
  }
  return fields;
}
}  // namespace

nlohmann::json Packet::ToJson() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& r : rows_) rows.push_back(r);
  return {{"format", "cnab-recordset"}, {"version", 1}, {"fields", FieldsJson(fields_)}, {"rows", std::move(rows)}};
}

nlohmann::json Packet::TakeJson() {
  nlohmann::json rows = nlohmann::json::array();
  rows.get_ref<nlohmann::json::array_t&>().reserve(rows_.size());
  // Each row's cells move into the new array, so their contents are not held twice. The field list
  // stays in the packet.
  for (auto& r : rows_) rows.push_back(nlohmann::json(std::move(r)));
  rows_.clear();
  return {{"format", "cnab-recordset"}, {"version", 1}, {"fields", FieldsJson(fields_)}, {"rows", std::move(rows)}};
}

int Packet::Col(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A missing column gives null before the row is even looked at; with a known column, a row index
// out of range throws.
const nlohmann::json& Packet::Cell(std::size_t row, std::string_view col) const {
  int c = Col(col);
  if (c < 0) return kNull;
  return rows_.at(row)[static_cast<std::size_t>(c)];
}

bool Packet::IsNull(std::size_t row, std::string_view col) const { return Cell(row, col).is_null(); }

// Numbers come out as JSON text, so 12 gives "12" but 12.0 gives "12.0".
std::string Packet::Str(std::size_t row, std::string_view col) const {
  const auto& c = Cell(row, col);
  if (c.is_string()) return c.get<std::string>();
  if (c.is_number()) return c.dump();
  return {};
}

// A text cell reads as 0 even when it holds digits; nothing is converted.
double Packet::Num(std::size_t row, std::string_view col) const {
  const auto& c = Cell(row, col);
  return c.is_number() ? c.get<double>() : 0.0;
}

std::size_t Packet::AddRow() {
  rows_.emplace_back(fields_.size());
  return rows_.size() - 1;
}

void Packet::Set(std::size_t row, std::string_view col, const nlohmann::json& value) {
  int c = Col(col);
  if (c < 0) throw PacketError("campo inexistente no pacote: " + std::string(col));
  SetAt(row, static_cast<std::size_t>(c), value);
}

// A field size of 0 means no limit. The value's type is not compared with the field's kind here,
// so that is up to the caller.
void Packet::SetAt(std::size_t row, std::size_t col, nlohmann::json value) {
  const auto& f = fields_.at(col);
  if (value.is_string() && f.size > 0) {
    // Size counts characters, not bytes: in UTF-8 "ção" takes 5 bytes but 3 characters, so a field
    // of size 3 keeps it whole.
    const auto& s = value.get_ref<const std::string&>();
    // Bytes bound the characters: only a long text needs counting.
    if (s.size() > static_cast<std::size_t>(f.size) && plat::CharCount(s) > static_cast<std::size_t>(f.size))
      value = plat::Left(s, f.size);
  }
  rows_.at(row)[col] = std::move(value);
}

void Packet::SetStr(std::size_t row, std::string_view col, std::string_view value) {
  if (value.empty())
    Set(row, col, nullptr);
  else
    Set(row, col, std::string(value));
}

}  // namespace srv
