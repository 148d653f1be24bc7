#pragma once
// Saved options of the filter dialogs: name=value lists kept per operator and screen in
// one small JSON file under the operator's configuration folder.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// A name=value list in its order (the house TStringList with Values).
class OptionList {
 public:
  std::string Value(const std::string& name) const;  // "" when absent
  void SetValue(const std::string& name, const std::string& value);
  bool Has(const std::string& name) const;
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }
  const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

// The file: CNAB_OPTIONS_FILE when set, else <config dir>/cnab-retorno/opcoes.json
// (XDG_CONFIG_HOME or ~/.config; APPDATA on Windows). Tests point it elsewhere.
std::filesystem::path OptionsFilePath();
void SetOptionsFilePath(std::filesystem::path path);  // empty restores the default

// False when nothing was stored for the operator and screen.
bool LoadOptions(const std::string& operador, const std::string& screen, OptionList& into);
// Replaces what was stored for the operator and screen, keeping every other entry. The
// file is written whole to a temporary name and renamed, so a failed write loses nothing.
// Throws std::runtime_error when the file cannot be written.
void SaveOptions(const std::string& operador, const std::string& screen, const OptionList& options);

}  // namespace plat
