// What JSON packets and CBOR files share: kind names and checks of loaded definitions.
#include "platform/recordset/recordset_impl.h"

namespace plat::rs {

// Translates field kinds to and from their packet names, checks loaded definitions, and prepares
// columns for the values that follow. Definitions should pass CheckDefs before MakeColumns builds
// one column for each, in the same order.
const char* KindName(FieldKind k) {
  switch (k) {
    case FieldKind::String: return "string";
    case FieldKind::Float: return "float";
    case FieldKind::DateTime: return "datetime";
  }
  return "string";
}

std::optional<FieldKind> KindFromName(std::string_view s) {
  if (s == "string") return FieldKind::String;
  if (s == "float") return FieldKind::Float;
  if (s == "datetime") return FieldKind::DateTime;
  return std::nullopt;
}

// Returns the problem as text, or an empty string when all is well. Names differing only in ASCII
// case count as duplicates, so "Valor" and "VALOR" clash.
std::string CheckDefs(const std::vector<FieldDef>& defs) {
  auto upper = [](std::string s) {
    for (auto& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
  };
  std::vector<std::string> seen;
  for (const auto& d : defs) {
    if (d.name.empty()) return "Campo sem nome";
    if (d.size < 0) return "Tamanho inválido para o campo " + d.name;
    std::string key = upper(d.name);
    for (const auto& s : seen)
      if (s == key) return "Campo '" + d.name + "' definido mais de uma vez";
    seen.push_back(std::move(key));
  }
  return {};
}

std::vector<Column> MakeColumns(const std::vector<FieldDef>& defs) {
  std::vector<Column> cols;
  cols.reserve(defs.size());
  for (const auto& d : defs) cols.emplace_back(d.kind, d.size);
  return cols;
}

bool PushLoadedText(Column& col, std::size_t row, const FieldDef& def, std::string_view text) {
  std::size_t cut = Utf8Cut(text, def.size);
  if (cut == std::string_view::npos) return false;
  // An empty text, or one cut to nothing, pushes no cell and so reads as null; false is kept for
  // text that Utf8Cut rejects.
  if (cut > 0) col.PushText(row, text.substr(0, cut));
  return true;
}

}  // namespace plat::rs
