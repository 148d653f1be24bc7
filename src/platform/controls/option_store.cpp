/*
 * Keeps saved option lists in one JSON document: an object keyed by operator, then by screen,
 * whose entries are arrays of [name, value] pairs. Loading and saving each work out the path and
 * read the whole document afresh, so nothing is cached between calls. Saving swaps one screen's
 * entry in that document and writes all of it back.
 */
#include "platform/controls/option_store.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/file_replace.h"

namespace plat {

std::string OptionList::Value(const std::string& name) const {
  for (const auto& [n, v] : items_)
    if (n == name) return v;
  return {};
}

bool OptionList::Has(const std::string& name) const {
  for (const auto& item : items_)
    if (item.first == name) return true;
  return false;
}

// Overwrites in place, so a name stays unique and keeps its position: setting a=3 on a=1, b=2
// gives a=3, b=2. Names match case-sensitively.
void OptionList::SetValue(const std::string& name, const std::string& value) {
  for (auto& [n, v] : items_)
    if (n == name) {
      v = value;
      return;
    }
  items_.emplace_back(name, value);
}

namespace {

std::filesystem::path g_override;

std::filesystem::path ConfigDir() {
#ifdef _WIN32
  if (const char* app = std::getenv("APPDATA")) return app;
#endif
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
  return std::filesystem::temp_directory_path();
}

// A missing or damaged file reads as empty; a damaged one is kept aside, not overwritten.
nlohmann::json ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nlohmann::json::object();
  // With exceptions off, bad text yields a discarded value; that, like valid JSON that is not an
  // object, falls through to the rename.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_object()) return doc;
  // Windows may refuse to rename a file that is still open.
  in.close();
  std::error_code ec;
  std::filesystem::rename(path, path.string() + ".danificado", ec);
  return nlohmann::json::object();
}

}  // namespace

std::filesystem::path OptionsFilePath() {
  if (!g_override.empty()) return g_override;
  if (const char* env = std::getenv("CNAB_OPTIONS_FILE"); env && *env) return env;
  return ConfigDir() / "cnab-retorno" / "opcoes.json";
}

void SetOptionsFilePath(std::filesystem::path path) { g_override = std::move(path); }

// On false, into keeps its contents, since Clear runs only once an entry is found. A saved empty
// list still returns true.
bool LoadOptions(const std::string& operador, const std::string& screen, OptionList& into) {
  const nlohmann::json doc = ReadAll(OptionsFilePath());
  auto user = doc.find(operador);
  if (user == doc.end() || !user->is_object()) return false;
  auto entry = user->find(screen);
  if (entry == user->end() || !entry->is_array()) return false;
  into.Clear();
  for (const auto& pair : *entry)
    if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
      into.SetValue(pair[0].get<std::string>(), pair[1].get<std::string>());
  return true;
}

void SaveOptions(const std::string& operador, const std::string& screen, const OptionList& options) {
  const std::filesystem::path path = OptionsFilePath();
  nlohmann::json doc = ReadAll(path);
  nlohmann::json list = nlohmann::json::array();
  // Pairs in an array keep the list's order; a JSON object here would sort by name.
  for (const auto& [n, v] : options.Items()) list.push_back({n, v});
  // A new operator's entry starts as null, so it also becomes an object here.
  if (!doc[operador].is_object()) doc[operador] = nlohmann::json::object();
  doc[operador][screen] = std::move(list);

  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  ec = WriteReplacing(path.string(), [&](const std::string& target) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Flushing brings out buffered write errors while they can still be returned; the stream's
    // destructor would drop them.
    return out.flush() ? std::error_code() : std::error_code(EIO, std::generic_category());
  });
  if (ec) throw std::runtime_error("não foi possível gravar " + path.string());
}

}  // namespace plat
