/*
 * Turns a JSON record set into cells held by column, and back. Both ways of parsing end in
 * ParseFrom, which checks the envelope, the fields and then the rows; ToJson rebuilds the tree
 * from CellJson. A cell's tag says which of its column's vectors holds the value, and the text and
 * number vectors stay empty until TextSlot or NumSlot first needs them. A row must come from
 * AddRow before its cells are set.
 */
#include "server/service/packet.h"

#include "platform/text.h"
#include "server/service/packet_arg.h"
#include "server/service/limits.h"

namespace srv {

namespace {
// TextAt answers by reference, so a cell with no text needs a string that outlives the call.
const std::string kNoText;

bool KnownKind(const std::string& k) { return k == "string" || k == "float" || k == "datetime"; }
}  // namespace

Packet::Packet(std::vector<PacketField> fields) : fields_(std::move(fields)), columns_(fields_.size()) {}

Packet Packet::Parse(const nlohmann::json& j, std::size_t maxRows) {
  // ParseFrom moves texts out of the tree it is given, so the caller's const one is copied first.
  nlohmann::json copy = j;
  return ParseFrom(copy, maxRows, false, nullptr);
}

Packet Packet::Parse(nlohmann::json&& j, std::size_t maxRows) { return ParseFrom(j, maxRows, true, nullptr); }

Packet Packet::ParseStreamed(nlohmann::json& j, StreamedRows& streamed, std::size_t maxRows) {
  return ParseFrom(j, maxRows, true, &streamed);
}

namespace {
const char* const kRowOutOfShape = "pacote de dados inválido: registro fora do formato";
}  // namespace

Packet Packet::ParseFrom(nlohmann::json& j, std::size_t maxRows, bool freeRows, StreamedRows* streamed) {
  if (!j.is_object()) throw PacketError("pacote de dados inválido: não é um objeto");
  if (j.value("format", std::string()) != "cnab-recordset") throw PacketError("pacote de dados inválido: formato");
  auto fit = j.find("fields");
  auto rit = j.find("rows");
  if (fit == j.end() || !fit->is_array()) throw PacketError("pacote de dados inválido: campos");
  if (rit == j.end() || !rit->is_array()) throw PacketError("pacote de dados inválido: registros");
  // Streamed rows that were counted but not kept are in the sum, so an oversized packet is refused
  // with its real total before its fields and cells are looked at.
  const std::size_t rowCount = rit->size() + (streamed ? streamed->count() : 0);
  if (rowCount > maxRows) throw PacketError(TooManyRowsIn(rowCount, maxRows));

  std::vector<PacketField> fields;
  for (const auto& f : *fit) {
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string())
      throw PacketError("pacote de dados inválido: campo sem nome");
    PacketField pf;
    pf.name = f["name"].get<std::string>();
    pf.kind = f.value("kind", std::string("string"));
    if (!KnownKind(pf.kind)) throw PacketError("pacote de dados inválido: tipo do campo " + pf.name);
    // A size that is missing or no integer stays 0, which Cut takes as no limit.
    if (f.contains("size") && f["size"].is_number_integer()) pf.size = f["size"].get<int>();
    // Col answers the first match, so a second field of the same name could not be reached by
    // name.
    for (const auto& earlier : fields)
      if (earlier.name == pf.name) throw PacketError("pacote de dados inválido: campo repetido " + pf.name);
    fields.push_back(std::move(pf));
  }
  const auto checkRow = [](const std::vector<PacketField>& fields, const nlohmann::json& r) {
    if (!r.is_array() || r.size() != fields.size()) throw PacketError(kRowOutOfShape);
    for (std::size_t i = 0; i < r.size(); ++i) {
      const auto& c = r[i];
      bool ok = c.is_null() || (fields[i].kind == "string" ? c.is_string() : c.is_number());
      if (!ok) throw PacketError("pacote de dados inválido: valor do campo " + fields[i].name);
    }
  };
  if (streamed) {
    // Every row kept has the first one's width and only texts, numbers and nulls.
    Packet& kept = streamed->cells_;
    if (kept.RowCount() > 0 && kept.fields().size() != fields.size()) throw PacketError(kRowOutOfShape);
    // The kept rows precede the one set aside, so going through them first, row by row, names the
    // earliest wrong cell, as the tree's rows would.
    for (std::size_t r = 0; r < kept.RowCount(); ++r)
      for (std::size_t i = 0; i < fields.size(); ++i)
        if (!kept.IsNullAt(r, i) && (fields[i].kind == "string") != kept.IsTextAt(r, i))
          throw PacketError("pacote de dados inválido: valor do campo " + fields[i].name);
    // This throws: the row was set aside for not being an array, for a width unlike the first
    // row's, or for a cell such as true or an object.
    if (streamed->firstBad_) checkRow(fields, *streamed->firstBad_);
    if (kept.RowCount() > 0) {
      // The columns already match the real fields in number, so replacing the nameless fields is
      // enough and no cell is copied.
      kept.fields_ = std::move(fields);
      Packet p = std::move(kept);
      // The move empties the vectors but leaves rows_ as it was; the reset makes them agree again.
      streamed->Reset();
      return p;
    }
  }
  Packet p(std::move(fields));
  for (auto& c : p.columns_) c.tag.reserve(rit->size());
  for (auto& r : *rit) {
    checkRow(p.fields_, r);
    const std::size_t row = p.AddRow();
    for (std::size_t i = 0; i < r.size(); ++i) {
      auto& c = r[i];
      // Kept as sent: a text is not cut, an integer stays one.
      if (c.is_string()) {
        p.columns_[i].tag[row] = CellTag::Text;
        p.TextSlot(row, i) = std::move(c.get_ref<std::string&>());
      } else if (!c.is_null()) {
        p.SetAt(row, i, c);
      }
    }
    if (freeRows) r = nullptr;
  }
  if (freeRows) *rit = nlohmann::json::array();
  return p;
}

nlohmann::json Packet::FieldsJson() const {
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& f : fields_) {
    // Name, kind and size are always written, the rest only when it differs from the PacketField
    // default. ParseFrom reads just these three, so the other attributes do not survive a round
    // trip.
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

nlohmann::json Packet::ToJson() const {
  nlohmann::json rows = nlohmann::json::array();
  rows.get_ref<nlohmann::json::array_t&>().reserve(rows_);
  for (std::size_t r = 0; r < rows_; ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (std::size_t c = 0; c < fields_.size(); ++c) row.push_back(CellJson(r, c));
    rows.push_back(std::move(row));
  }
  return {{"format", "cnab-recordset"}, {"version", 1}, {"fields", FieldsJson()}, {"rows", std::move(rows)}};
}

// The fields stay, each with a new empty column, so the packet can be filled again from row 0.
nlohmann::json Packet::TakeJson() {
  nlohmann::json j = ToJson();
  columns_.assign(fields_.size(), Column{});
  rows_ = 0;
  return j;
}

int Packet::Col(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Packet::IsNull(std::size_t row, std::string_view col) const {
  const int c = Col(col);
  return c < 0 || IsNullAt(row, static_cast<std::size_t>(c));
}

std::string Packet::Str(std::size_t row, std::string_view col) const {
  const int c = Col(col);
  return c < 0 ? std::string() : StrAt(row, static_cast<std::size_t>(c));
}

double Packet::Num(std::size_t row, std::string_view col) const {
  const int c = Col(col);
  return c < 0 ? 0.0 : NumAt(row, static_cast<std::size_t>(c));
}

const std::string& Packet::TextAt(std::size_t row, std::size_t col) const {
  return IsTextAt(row, col) ? columns_[col].text[row] : kNoText;
}

// An integer beyond 2^53 is rounded: 9007199254740993 reads as 9007199254740992. CellJson gives it
// exactly.
double Packet::NumAt(std::size_t row, std::size_t col) const {
  switch (Tag(row, col)) {
    case CellTag::Float:
      return columns_[col].num[row].f;
    case CellTag::Int:
      return static_cast<double>(columns_[col].num[row].i);
    case CellTag::Uint:
      return static_cast<double>(columns_[col].num[row].u);
    default:
      return 0.0;
  }
}

// The tag shows in the text of a number: 12 kept as an integer gives "12", as a float "12.0".
std::string Packet::StrAt(std::size_t row, std::size_t col) const {
  if (IsTextAt(row, col)) return columns_[col].text[row];
  if (IsNumberAt(row, col)) return CellJson(row, col).dump();
  return {};
}

nlohmann::json Packet::CellJson(std::size_t row, std::size_t col) const {
  const Column& c = columns_.at(col);
  switch (c.tag.at(row)) {
    case CellTag::Text:
      return c.text[row];
    case CellTag::Float:
      return c.num[row].f;
    case CellTag::Int:
      return c.num[row].i;
    case CellTag::Uint:
      return c.num[row].u;
    case CellTag::Null:
      break;
  }
  return nullptr;
}

// Keeps the invariant the readers index by: tag has rows_ entries in every column, and text and
// num have as many once their flag is set, none before.
std::size_t Packet::AddRow() {
  for (auto& c : columns_) {
    c.tag.push_back(CellTag::Null);
    if (c.hasText) c.text.emplace_back();
    if (c.hasNum) c.num.emplace_back();
  }
  return rows_++;
}

// The first text of a column makes a string for every row: one stored in row 5 of 10 creates ten.
// The indexes are not checked, so callers go through the tag first. Taking the tags' capacity
// passes on the room ParseFrom reserved.
std::string& Packet::TextSlot(std::size_t row, std::size_t col) {
  Column& c = columns_[col];
  if (!c.hasText) {
    c.hasText = true;
    c.text.reserve(c.tag.capacity());
    c.text.resize(rows_);
  }
  return c.text[row];
}

Packet::Number& Packet::NumSlot(std::size_t row, std::size_t col) {
  Column& c = columns_[col];
  if (!c.hasNum) {
    c.hasNum = true;
    c.num.reserve(c.tag.capacity());
    c.num.resize(rows_);
  }
  return c.num[row];
}

// A size of 0 or less means no limit. With size 5, the UTF-8 text "ação" has 6 bytes and is
// counted, but its 4 characters fit and it stays whole.
std::string Packet::Cut(std::size_t col, std::string value) const {
  const int size = fields_[col].size;
  // Bytes bound the characters: only a long text needs counting.
  if (size > 0 && value.size() > static_cast<std::size_t>(size) && plat::CharCount(value) > static_cast<std::size_t>(size))
    return plat::Left(value, size);
  return value;
}

void Packet::Set(std::size_t row, std::string_view col, const nlohmann::json& value) {
  int c = Col(col);
  if (c < 0) throw PacketError("campo inexistente no pacote: " + std::string(col));
  SetAt(row, static_cast<std::size_t>(c), value);
}

// Switches on the type the value has, so that 64-bit integers do not pass through a double. The
// field's kind is not compared here; matching it is up to the caller.
void Packet::SetAt(std::size_t row, std::size_t col, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return SetNullAt(row, col);
    case nlohmann::json::value_t::string:
      return SetTextAt(row, col, value.get<std::string>());
    case nlohmann::json::value_t::number_float:
      return SetNumAt(row, col, value.get<double>());
    case nlohmann::json::value_t::number_integer:
      columns_.at(col).tag.at(row) = CellTag::Int;
      NumSlot(row, col).i = value.get<std::int64_t>();
      return;
    case nlohmann::json::value_t::number_unsigned:
      columns_.at(col).tag.at(row) = CellTag::Uint;
      NumSlot(row, col).u = value.get<std::uint64_t>();
      return;
    default:
      throw PacketError("valor que não cabe numa célula do pacote: " + fields_.at(col).name);
  }
}

void Packet::SetTextAt(std::size_t row, std::size_t col, std::string value) {
  // The tag goes first because its at() calls check both indexes, which TextSlot then uses
  // unchecked.
  columns_.at(col).tag.at(row) = CellTag::Text;
  TextSlot(row, col) = Cut(col, std::move(value));
}

void Packet::SetNumAt(std::size_t row, std::size_t col, double value) {
  columns_.at(col).tag.at(row) = CellTag::Float;
  NumSlot(row, col).f = value;
}

void Packet::SetNullAt(std::size_t row, std::size_t col) {
  Column& c = columns_.at(col);
  c.tag.at(row) = CellTag::Null;
  // Swapping with a temporary gives the string's memory back, which clear() need not do. A number
  // left behind costs nothing more and is hidden by the tag.
  if (c.hasText) std::string().swap(c.text[row]);
}

void Packet::SetStr(std::size_t row, std::string_view col, std::string_view value) {
  if (value.empty())
    Set(row, col, nullptr);
  else
    Set(row, col, std::string(value));
}

void Packet::MoveColumnFrom(std::size_t col, Packet& from, std::size_t fromCol) {
  if (from.rows_ != rows_) throw std::logic_error("pacotes de tamanhos diferentes");
  // The source is taken out before either column is rebuilt, so the two may even be the same
  // column. The null tags then keep the emptied one as long as its packet.
  Column src = std::move(from.columns_.at(fromCol));
  from.columns_[fromCol] = Column{};
  from.columns_[fromCol].tag.assign(from.rows_, CellTag::Null);
  const bool wantsText = fields_.at(col).kind == "string";
  Column& dst = columns_[col];
  dst = Column{};
  dst.tag.assign(rows_, CellTag::Null);
  if (wantsText && src.hasText) {
    dst.hasText = true;
    dst.text = std::move(src.text);
    // The vector is taken over whole, including slots of rows that are not texts. With tags Text,
    // Int, Null, the first row keeps its text and the other two become null and release their
    // strings.
    for (std::size_t r = 0; r < rows_; ++r) {
      if (src.tag[r] == CellTag::Text) {
        dst.tag[r] = CellTag::Text;
        dst.text[r] = Cut(col, std::move(dst.text[r]));
      } else {
        std::string().swap(dst.text[r]);
      }
    }
  } else if (!wantsText && src.hasNum) {
    dst.hasNum = true;
    dst.num = std::move(src.num);
    // Relies on the order of CellTag: Float, Int and Uint come after Null and Text. Copying the
    // tag keeps the right member of the union in use.
    for (std::size_t r = 0; r < rows_; ++r)
      if (src.tag[r] >= CellTag::Float) dst.tag[r] = src.tag[r];
  }
}

}  // namespace srv
