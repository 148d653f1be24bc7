// JSON data packets, the wire format between client and server.
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/recordset/recordset_impl.h"

namespace plat {

using nlohmann::json;

namespace {

// Turns a record set into a JSON packet and back. Reading is strict and happens apart from the
// live set: ReadPacket checks the header, then the definitions, then each cell, and gathers the
// result in a LoadedRows that is handed to Adopt only when complete. Writing walks the column
// storage row by row, so the filter and the cursor play no part.
DatabaseError Bad(const std::string& why) { return DatabaseError("Pacote de dados inválido: " + why); }

// The pointer refers into obj and is valid only as long as obj is. A member holding null is still
// found, so it fails the type checks of the callers instead of taking the fallback.
const json* Member(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// The fallback covers only an absent member; one of the wrong type throws even when it is
// optional.
std::string TextMember(const json& obj, const char* key, const std::string& where, bool required,
                       std::string fallback = {}) {
  const json* m = Member(obj, key);
  if (!m) {
    if (required) throw Bad(where + ": falta \"" + key + "\"");
    return fallback;
  }
  if (!m->is_string()) throw Bad(where + ": \"" + key + "\" deve ser texto");
  return m->get<std::string>();
}

bool BoolMember(const json& obj, const char* key, const std::string& where, bool fallback) {
  const json* m = Member(obj, key);
  if (!m) return fallback;
  if (!m->is_boolean()) throw Bad(where + ": \"" + key + "\" deve ser verdadeiro ou falso");
  return m->get<bool>();
}

FieldDef ReadDef(const json& j, std::size_t i) {
  // Positions in messages count from 1, so index 0 is reported as "campo 1".
  std::string where = "campo " + std::to_string(i + 1);
  if (!j.is_object()) throw Bad(where + " não é um objeto");
  FieldDef d;
  d.name = TextMember(j, "name", where, true);
  where += " (" + d.name + ")";
  auto kind = rs::KindFromName(TextMember(j, "kind", where, true));
  if (!kind) throw Bad(where + ": tipo desconhecido");
  d.kind = *kind;
  const json* size = Member(j, "size");
  if (!size) throw Bad(where + ": falta \"size\"");
  // The range is checked as long long, before the value is narrowed to int: 2147483648 is refused
  // here instead of wrapping.
  if (!size->is_number_integer() || size->get<long long>() < 0 || size->get<long long>() > INT32_MAX)
    throw Bad(where + ": \"size\" deve ser um inteiro não negativo");
  d.size = size->get<int>();
  d.fixed = BoolMember(j, "fixed", where, false);
  d.label = TextMember(j, "label", where, false);
  d.visible = BoolMember(j, "visible", where, true);
  d.displayFormat = TextMember(j, "displayFormat", where, false);
  d.editMask = TextMember(j, "editMask", where, false);
  return d;
}

rs::LoadedRows ReadPacket(const json& p) {
  if (!p.is_object()) throw Bad("não é um objeto");
  const json* format = Member(p, "format");
  if (!format || !format->is_string() || format->get<std::string>() != "cnab-recordset")
    throw Bad("\"format\" ausente ou desconhecido");
  const json* version = Member(p, "version");
  if (!version || !version->is_number_integer() || version->get<long long>() < 1)
    throw Bad("\"version\" ausente ou inválida");
  // Tested apart from the check above so that a packet of a newer version gets its own message.
  if (version->get<long long>() > 1)
    throw Bad("versão " + std::to_string(version->get<long long>()) + " não suportada");

  const json* fields = Member(p, "fields");
  if (!fields || !fields->is_array() || fields->empty()) throw Bad("\"fields\" deve ser uma lista não vazia");
  rs::LoadedRows out;
  for (std::size_t i = 0; i < fields->size(); ++i) out.defs.push_back(ReadDef((*fields)[i], i));
  // Duplicate names can only be found once all definitions are read, and this must pass before
  // columns are made from them.
  std::string problem = rs::CheckDefs(out.defs);
  if (!problem.empty()) throw Bad(problem);
  out.cols = rs::MakeColumns(out.defs);

  const json* rows = Member(p, "rows");
  if (!rows || !rows->is_array()) throw Bad("\"rows\" deve ser uma lista");
  const std::size_t n = out.defs.size();
  for (auto& c : out.cols) c.Reserve(rows->size());
  for (std::size_t r = 0; r < rows->size(); ++r) {
    const json& row = (*rows)[r];
    std::string where = "linha " + std::to_string(r + 1);
    // Cells are matched to fields by position alone, so a row that is too short or too long is
    // refused.
    if (!row.is_array() || row.size() != n)
      throw Bad(where + ": deve ser uma lista de " + std::to_string(n) + " valores");
    for (std::size_t f = 0; f < n; ++f) {
      const json& v = row[f];
      auto& col = out.cols[f];
      const auto& def = out.defs[f];
      if (v.is_null()) {
        // A null pushes nothing. Later pushes pass the row number r, which tells the column where
        // their value belongs.
        continue;
      } else if (def.kind == FieldKind::String) {
        if (!v.is_string()) throw Bad(where + ", campo " + def.name + ": deve ser texto ou null");
        if (!rs::PushLoadedText(col, r, def, v.get_ref<const std::string&>()))
          throw Bad(where + ", campo " + def.name + ": texto não está em UTF-8");
      } else {
        // Float and date fields share this branch, dates being plain day numbers.
        if (!v.is_number() || !std::isfinite(v.get<double>()))
          throw Bad(where + ", campo " + def.name + ": deve ser número ou null");
        col.PushNumber(r, v.get<double>());
      }
    }
  }
  // The count comes from the packet, since rows ending in nulls leave no trace in the columns.
  out.rows = rows->size();
  return out;
}

}  // namespace

json RecordSet::ToPacket() const {
  json fields = json::array();
  for (const auto& d : defs_) {
    // Each inner pair starts with a string, so nlohmann builds an object from the list, not an
    // array.
    fields.push_back({{"name", d.name},
                      {"kind", rs::KindName(d.kind)},
                      {"size", d.size},
                      {"fixed", d.fixed},
                      {"label", d.label},
                      {"visible", d.visible},
                      {"displayFormat", d.displayFormat},
                      {"editMask", d.editMask}});
  }
  json rows = json::array();
  // Refers to the array inside rows, so it must not be used once rows is moved into the result.
  auto& out = rows.get_ref<json::array_t&>();
  const auto& im = *impl_;
  out.reserve(im.rows);
  for (std::size_t r = 0; r < im.rows; ++r) {
    json::array_t row;
    row.reserve(im.cols.size());
    for (const auto& col : im.cols) {
      // Null is tested before the kind, so a null string goes out as null and not as "".
      if (col.IsNull(r)) row.emplace_back(nullptr);
      else if (col.IsString()) row.emplace_back(std::string(col.Text(r)));
      else row.emplace_back(col.Number(r));
    }
    out.emplace_back(std::move(row));
  }
  return json{{"format", "cnab-recordset"}, {"version", 1}, {"fields", std::move(fields)}, {"rows", std::move(rows)}};
}

// ReadPacket finishes before Adopt starts, so a packet it refuses leaves the set untouched.
void RecordSet::LoadPacket(const json& packet) { impl_->Adopt(ReadPacket(packet)); }

}  // namespace plat
