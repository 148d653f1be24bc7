/*
 * Copies look-up rows from the host's database into record sets, and formats registration numbers
 * by mask. OpenInto binds the query through Connect, which throws when there is no session.
 */
#include "browser/lookup_sets.h"

#include <cctype>

#include "browser/host_database.h"

namespace browser {

void Connect(plat::TADOIBQuery& query) {
  soci::session* session = HostSession();
  if (!session) throw plat::EQueryError("Sem conexão com o banco de dados (dtmDBGeral).");
  query.SetConnection(session);
}

void OpenInto(plat::TADOIBQuery& query, plat::RecordSet& set, const std::vector<plat::FieldDef>& fields) {
  Connect(query);
  query.Close();
  query.Open();
  // The query is already open here, so one that fails to connect or open leaves the set's old rows
  // in place.
  if (set.Active()) set.Close();
  set.SetFields(fields);
  set.CreateDataSet();
  set.DisableControls();
  try {
    for (query.First(); !query.Eof(); query.Next()) {
      set.Append();
      for (const plat::FieldDef& f : fields) {
        auto v = query.FieldByName(f.name);
        // A null is left unassigned in the new row, so it does not turn into zero or an empty
        // text.
        if (v.IsNull()) continue;
        if (f.kind == plat::FieldKind::Float)
          set.FieldByName(f.name).SetAsFloat(v.AsFloat());
        else
          set.FieldByName(f.name).SetAsString(v.AsString());
      }
      set.Post();
    }
  } catch (...) {
    set.EnableControls();
    throw;
  }
  set.EnableControls();
  set.First();
}

std::string PictPess(const std::string& kind) {
  return kind == "F" ? "999.999.999-99;0;_" : "99.999.999/9999-99;0;_";
}

std::string FormatMaskText(const std::string& mask, const std::string& text) {
  const std::string pattern = mask.substr(0, mask.find(';'));
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  std::size_t slots = 0;
  for (char c : pattern)
    if (c == '9' || c == '0') ++slots;
  // "99.999.999/9999-99" has 14 slots, so 12345678000195 becomes 12.345.678/0001-95, while 13
  // digits come back untouched.
  if (slots != digits.size()) return text;
  std::string out;
  std::size_t d = 0;
  for (char c : pattern) out += (c == '9' || c == '0') ? digits[d++] : c;
  return out;
}

}  // namespace browser
